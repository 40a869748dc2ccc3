// CarEffectsManager: the car's surface state (road, water, mud, air, ramp) from the trigger zones it is in
// and the ground probe's flag, with each state's enter, stay and exit effects and an impact effect.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/ForceMode.h"
#include "game/surfaces/CollisionEffectsConfig.h"
#include "game/surfaces/StateEffectsConfig.h"
#include "game/surfaces/SurfaceState.h"

namespace engine
{
class AudioSource;
class RigidBody;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class MudTireTracker;

class CarEffectsManager : public engine::Component
{
public:
    SurfaceState currentState = SurfaceState::Road;       // the surface the car is on now
    std::vector<StateEffectsConfig> stateEffects;         // per state; the first entry of a state wins
    CollisionEffectsConfig collisionEffects;              // impact effect; empty = none
    int32_t waterLayer = 0;                               // layers of the water zones
    int32_t mudLayer = 0;                                 // layers of the mud zones
    int32_t rampLayer = 0;                                // layers of the ramp zones
    int32_t collisionLayer = -1;                          // layers whose collisions play the impact effect
    float collisionMinForce = 5.0f;                       // minimum relative speed for an impact effect (m/s)
    float collisionCooldown = 0.5f;                       // between two impact effects (s, game time)
    engine::Ref<engine::RigidBody> carRigidbody;          // forces and drag act on it
    engine::Ref<engine::AudioSource> oneShotAudioSource;  // enter, exit and impact sounds
    engine::Ref<engine::AudioSource> continuousAudioSource;    // the looping sound
    engine::Ref<MudTireTracker> mudTireTracker;                // cleared by ResetState
    engine::Event<SurfaceState, SurfaceState> OnStateChanged;  // old, new

    float lastCollisionTime = 0.0f;  // game time of the last impact effect (s)
    bool isGrounded = false;         // the last grounded flag reported
    int waterTriggerCount = 0;
    int mudTriggerCount = 0;
    int rampTriggerCount = 0;
    float defaultDrag = 0.0f;              // restored when a state with a drag setting is left (1/s)
    bool continuousEffectsActive = false;  // the current state's continuous effects are running
    float lastMissionCall = 3.0f;          // before "RampJump" may be reported again (s, game time)

    SurfaceState CurrentState() const { return currentState; }
    bool IsOnRoad() const { return currentState == SurfaceState::Road; }
    bool IsInWater() const { return currentState == SurfaceState::Water; }
    bool IsInMud() const { return currentState == SurfaceState::Mud; }
    bool IsInAir() const { return currentState == SurfaceState::Air; }

    void SetGrounded(bool grounded);  // from the car's ground probe, every physics step
    void SetState(SurfaceState state);
    SurfaceState GetGroundState() const;  // the state the zone counters give
    void ResetState();                    // back to Road without effects, counters and tracks cleared

    static void Reflect(engine::TypeBuilder<CarEffectsManager>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    const StateEffectsConfig* ConfigFor(SurfaceState state) const;
    void PlayEnterEffects(const StateEffectsConfig& config);
    void PlayExitEffects(const StateEffectsConfig& config);
    void StartContinuousEffects(const StateEffectsConfig& config);
    void ResumeContinuousEffects(const StateEffectsConfig& config);
    void PauseContinuousEffects(const StateEffectsConfig& config);
    void ApplyForceAlongVelocity(float force, engine::ForceMode mode);
    float Speed() const;

    std::map<SurfaceState, StateEffectsConfig> stateConfigMap;
};

}  // namespace game
