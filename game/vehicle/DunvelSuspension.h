// DunvelSuspension: one sprung wheel. A sphere cast from the wheel's mount finds the ground, a
// spring-damper pushes the car's body up at the mount, and the wheel mesh is put where the sphere touches;
// the wheel radius grows with the car upgrade level.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/vehicle/WheelRadiusLevel.h"

namespace engine
{
class RigidBody;
class Routine;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class UpgradeManager;

class DunvelSuspension : public engine::Component
{
public:
    float suspensionRestDist = 0.0f;  // spring length at rest and reach of the probe, set at start (m)
    float wheelRadius = 0.5f;  // probing sphere; the wheel's collider radius at start, then by level (m)
    float springStrength = 40000.0f;                        // spring constant (N/m)
    float springDamper = 2000.0f;                           // damping constant (N s/m)
    bool rayDidHit = false;                                 // the probe touched ground this physics step
    engine::RaycastHit hit;                                 // the probe's last hit
    std::array<engine::RaycastHit, 1> sphereCastResults{};  // probe result buffer
    engine::Ref<engine::RigidBody> carRigidBody;            // the car's body that the spring pushes
    engine::Ref<engine::Transform> wheel;                   // the wheel object, a plain visual after start
    float wheelRestDistance = 0.0f;  // wheel distance below the mount when airborne, set at start (m)
    int32_t groundLayer = -1;        // what the probe hits; mud and water are left out so wheels sink there
    std::vector<WheelRadiusLevel> wheelRadiusLevels;  // radius by car level, walked in stored order
    float baseWheelRadius = 0.0f;                     // radius when no level entry applies, set at start (m)
    bool subscribedToUpgrade = false;                 // listening to the car-level change

    void OnCarLevelChanged(int level);
    // The last entry in list order whose level the car has reached; the base radius without one.
    void ApplyWheelRadiusByLevel();

    static void Reflect(engine::TypeBuilder<DunvelSuspension>& t);

protected:
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    void SetUpMount();
    void StripWheelPhysics();
    void SubscribeToUpgrade(UpgradeManager& manager);
    engine::Routine WaitForUpgradeManager();

    engine::Ref<UpgradeManager> upgradeSource_;  // the manager we listen to
    engine::ListenerId levelListener_ = 0;
    bool ready_ = false;  // set up with its wheel and body
};

}  // namespace game
