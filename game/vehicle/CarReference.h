// CarReference: the scene's registry of the current car and its parts; everything that needs the car, its
// body, controller, crash handler, stats, surface effects, nitro or rider seat asks it, and hears
// OnCarChanged.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine
{
class GameObject;
class RigidBody;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class CarEffectsManager;
class CarUpgradeStats;
class NitroBoostEffect;
class RagdollOnCrash;
class carController;

class CarReference : public engine::Component
{
public:
    static inline engine::Ref<CarReference> Instance;  // the registry; a second one destroys its own object

    engine::Ref<engine::GameObject> carObject;  // the current car; the scene's first car, then SetCar's
    engine::Event<> OnCarChanged;               // raised by SetCar once the parts are cached
    engine::Vector3 menuCamPosition;            // world position of the menu camera (m)
    engine::Vector3 menuCamRotation;            // Euler angles of the menu camera (degrees)

    // Cached from carObject (the object itself, else the first one below it); read them, do not set them.
    engine::Ref<engine::Transform> Car;
    engine::Ref<engine::RigidBody> CarRb;
    engine::Ref<carController> Controller;
    engine::Ref<RagdollOnCrash> Ragdoll;
    engine::Ref<CarUpgradeStats> UpgradeStats;
    engine::Ref<CarEffectsManager> Effects;
    engine::Ref<NitroBoostEffect> NitroEffect;
    engine::Ref<engine::Transform> RiderSeat;  // the car's CarSeat object, or none

    // Makes a newly spawned car current: caches its parts, binds the HUD to it, raises OnCarChanged.
    void SetCar(engine::GameObject* newCarObject);

    static void Reflect(engine::TypeBuilder<CarReference>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void CacheFrom(engine::GameObject* object);
};

}  // namespace game
