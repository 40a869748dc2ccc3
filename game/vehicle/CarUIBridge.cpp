/*
 * Hands the scene's HUD widgets and cameras to whichever car is current, so the car's controller
 * can drive them. BindToCar does the copying; it runs at start, on each change reported by
 * CarReference, and when called directly. The registry subscribed to is remembered so that the
 * listener can be removed from that same object.
 */
#include "game/vehicle/CarUIBridge.h"

#include "engine/base/Log.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ragdoll/RagdollOnCrash.h"
#include "game/vehicle/CarReference.h"
#include "game/vehicle/carController.h"

namespace game
{

void CarUIBridge::Reflect(engine::TypeBuilder<CarUIBridge>& t)
{
    t.Name("game::CarUIBridge").Base<engine::Component>();
    t.Field("car", &CarUIBridge::car);
    t.Field("ragdoll", &CarUIBridge::ragdoll);
    t.Field("maxTimeFillImage", &CarUIBridge::maxTimeFillImage);
    t.Field("maxTimeRotateImage", &CarUIBridge::maxTimeRotateImage);
    t.Field("speedFillImage", &CarUIBridge::speedFillImage);
    t.Field("speedText", &CarUIBridge::speedText);
    t.Field("airTimeText", &CarUIBridge::airTimeText);
    t.Field("speedEffectObject", &CarUIBridge::speedEffectObject);
    t.Field("fovCamera", &CarUIBridge::fovCamera);
    t.Field("ragdollCamera", &CarUIBridge::ragdollCamera);
    t.Method("BindToCarObject", &CarUIBridge::BindToCarObject);
}

void CarUIBridge::OnCreate()
{
    // The bridge created last takes over Instance, unlike CarReference, where the first one stays.
    Instance = this;
}

void CarUIBridge::OnStart()
{
    CarReference* cars = CarReference::Instance.Get();
    if (!cars)
        return;
    // Picks up a car that was set before this bridge subscribed, since the event does not repeat
    // past changes.
    BindToCar(cars->Controller.Get(), cars->Ragdoll.Get());
    subscribed_ = cars;
    carChanged_ = cars->OnCarChanged.Add(
        [this]
        {
            if (const CarReference* current = CarReference::Instance.Get())
                BindToCar(current->Controller.Get(), current->Ragdoll.Get());
        });
}

void CarUIBridge::OnDestroy()
{
    // The listener captures this bridge, so it must be gone from the event before the bridge is.
    if (CarReference* cars = subscribed_.Get())
        cars->OnCarChanged.Remove(carChanged_);
    subscribed_.Reset();
}

void CarUIBridge::BindToCar(carController* controller, RagdollOnCrash* crashHandler)
{
    // Stored before the null check, so binding to no car also clears both references.
    car = controller;
    ragdoll = crashHandler;
    if (!controller)
    {
        engine::Log::Warning("[CarUIBridge] car == null, нечего привязывать");
        return;
    }
    // The widget references are copied even when empty, replacing whatever the controller held.
    controller->maxTimeFillImage = maxTimeFillImage;
    controller->maxTimeRotateImage = maxTimeRotateImage;
    controller->speedFillImage = speedFillImage;
    controller->speedText = speedText;
    controller->AirTimeText = airTimeText;
    controller->speedEffectObject = speedEffectObject;
    controller->fovCamera = fovCamera;
    // Unlike the widgets, this camera is copied only when one is assigned; otherwise the crash
    // handler keeps its own.
    if (crashHandler && ragdollCamera)
        crashHandler->ragdollCamera = ragdollCamera;
    engine::Log::Info("[CarUIBridge] UI привязан к " + controller->GetGameObject().Name());
}

void CarUIBridge::BindToCarObject(engine::GameObject* carObject)
{
    // A null object, or one without a carController, ends in the warning branch of BindToCar.
    // CarReference is not told about this binding, so its next change event replaces it.
    BindToCar(carObject ? carObject->GetComponentInChildren<carController>() : nullptr,
              carObject ? carObject->GetComponentInChildren<RagdollOnCrash>() : nullptr);
}

}  // namespace game
