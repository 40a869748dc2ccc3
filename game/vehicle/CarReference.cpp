/*
 * Holds the current car and looks up its parts once, so that users read cached references instead
 * of searching the hierarchy. The first car is cached on creation; SetCar later swaps it,
 * refreshes the cache, binds the HUD and then tells the listeners. That order matters, because
 * listeners read the cached parts as soon as the event arrives.
 */
#include "game/vehicle/CarReference.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/ragdoll/RagdollOnCrash.h"
#include "game/surfaces/CarEffectsManager.h"
#include "game/vehicle/CarSeat.h"
#include "game/vehicle/CarUIBridge.h"
#include "game/vehicle/CarUpgradeStats.h"
#include "game/vehicle/NitroBoostEffect.h"
#include "game/vehicle/carController.h"

namespace game
{

void CarReference::Reflect(engine::TypeBuilder<CarReference>& t)
{
    t.Name("game::CarReference").Base<engine::Component>();
    t.Field("carObject", &CarReference::carObject);
    t.Field("menuCamPosition", &CarReference::menuCamPosition).Tooltip("menu camera position (m)");
    t.Field("menuCamRotation", &CarReference::menuCamRotation).Tooltip("menu camera Euler angles (degrees)");
    t.Method("SetCar", &CarReference::SetCar);
}

void CarReference::OnCreate()
{
    if (Instance && Instance.Get() != this)
    {
        Destroy(&GetGameObject());
        // Leaves before touching Instance or caching, so the first registry stays in charge.
        return;
    }
    Instance = this;
    // Without an assigned carObject, the registry's own object counts as the car.
    CacheFrom(carObject ? carObject.Get() : &GetGameObject());
}

void CarReference::OnDestroy()
{
    // A duplicate being destroyed must not clear the reference to the surviving registry.
    if (Instance.Get() == this)
        Instance.Reset();
}

void CarReference::CacheFrom(engine::GameObject* object)
{
    // A null car empties every part, so nothing from the previous car stays reachable.
    if (!object)
    {
        Car.Reset();
        CarRb.Reset();
        Controller.Reset();
        Ragdoll.Reset();
        UpgradeStats.Reset();
        Effects.Reset();
        NitroEffect.Reset();
        RiderSeat.Reset();
        return;
    }
    Car = &object->GetTransform();
    CarRb = object->GetComponentInChildren<engine::RigidBody>();
    Controller = object->GetComponentInChildren<carController>();
    Ragdoll = object->GetComponentInChildren<RagdollOnCrash>();
    UpgradeStats = object->GetComponentInChildren<CarUpgradeStats>();
    Effects = object->GetComponentInChildren<CarEffectsManager>();
    NitroEffect = object->GetComponentInChildren<NitroBoostEffect>();
    const CarSeat* seat = object->GetComponentInChildren<CarSeat>();
    // The seat is optional, so its transform is taken only when a CarSeat was found.
    RiderSeat = seat ? &seat->GetTransform() : nullptr;
}

void CarReference::SetCar(engine::GameObject* newCarObject)
{
    carObject = newCarObject;
    CacheFrom(newCarObject);
    // This direct call reaches a bridge that exists but has not subscribed yet; one that has
    // started is bound again, to the same parts, by the event below.
    if (CarUIBridge* bridge = CarUIBridge::Instance.Get())
        bridge->BindToCar(Controller.Get(), Ragdoll.Get());
    OnCarChanged.Invoke();
    engine::Log::Info("[CarReference] Машина установлена: " + engine::NameOrNull(newCarObject));
}

}  // namespace game
