// carController: the car's main component. It drives the car by itself while its drive time lasts, brakes
// once the time is spent, handles it on the ground (probe, turning, side friction, slope hold), steers and
// levels it in the air, counts airtime, turns the wheels and plays the engine, and ends the run either by a
// delayed finish once the car stands still or by raising onCrash.
//
// Sections of the source: set-up; the physics-step sequence; drive force and brake rule; ground handling
// (the probe and the handling steps); wheel visuals and engine sounds; air step and landing prediction;
// finish; airtime; crash; HUD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/WiredEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Tween.h"

namespace engine
{
class AudioSource;
class GameObject;
class Image;
class ParticleSystem;
class RigidBody;
class Routine;
class Text;
class TrailRenderer;
class Transform;
class VirtualCamera;
struct Collision;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class CarEffectsManager;

class carController : public engine::Component
{
public:
    // Drive and brake; the upgrade stats overwrite the first four at start, on upgrades and at every reset.
    float targetSpeed = 50.0f;   // forward speed at which the drive force has faded to zero (m/s)
    float ForcePower = 1000.0f;  // drive factor: acceleration = ForcePower x fade x step length
    float MaxTime = 100.0f;      // remaining drive time, runs down only while the force acts (s)
    float StopPower = 3.0f;      // brake strength once MaxTime is below 0
    float brakeValue = 0.0f;     // brake force of this step (N); 0 while drive time is left

    // Air control.
    float AirForce = 3.0f;   // sideways velocity change per step and unit of steering (m/s)
    float AirTorque = 3.0f;  // yaw rate change per step and unit of steering (rad/s)

    // Finish.
    float minZFinish = 0.0f;              // the stop only finishes beyond this world z (m)
    float finishSpeedThreshold = 2.0f;    // a grounded car below this speed starts the finish (m/s)
    float finishDelay = 1.0f;             // game time between the stop and the finish call (s, scaled)
    engine::RoutineHandle finishRoutine;  // the pending delayed finish

    // Air levelling.
    bool airDrag = false;              // false: the air step sets angular drag 0.1; true: keep the ground's
    float airLevelingSpeed = 0.15f;    // levelling strength per step, 0 = off, 1 = instant
    float airLevelingRayDist = 50.0f;  // distance scale of the levelling; reported without a landing (m)
    int32_t airLevelingLayers = -1;    // layers the landing prediction can hit

    // Airtime.
    engine::Ref<engine::Text> AirTimeText;  // HUD text; airtime is counted only while it is set
    float airtimeHideDelay = 0.5f;          // wait after landing before the text hides (s, real time)
    float airtimeAnimDuration = 0.3f;       // show and hide animation length (s, real time)
    float AirTime = 0.0f;                   // airborne time of the current jump (s)
    float AirTimeMoneyBonus = 0.0f;         // coins shown for the current jump (whole number)
    float TotalAirtimeMoneyBonus = 0.0f;    // counted airtime of the run, paid 10 coins per whole second (s)
    bool airtimeTextVisible = false;        // the text is shown or showing
    engine::Tween airtimeShowTween;         // the running show animation
    engine::Tween airtimeHideTween;         // the running hide animation

    // Crash.
    bool crashDetectionEnabled = true;   // both crash rules on
    float crashMinSpeedBefore = 20.0f;   // previous step's speed both rules need (m/s)
    float crashSpeedLossPercent = 0.6f;  // fraction of that speed lost in one step that crashes
    float crashMinImpulse = 10.0f;       // collision impulse that crashes (N s)
    int32_t crashImmuneCarLevel = 0;     // car level from which the car cannot crash; 0 = never immune
    engine::WiredEvent<float, engine::Vector3> onCrash;  // (force, direction), once per crash
    float lastFrameSpeed = 0.0f;                         // speed at the end of the last crash check (m/s)
    bool hasCrashed = false;                             // the run has crashed (read as HasCrashed)
    float LastCrashForce = 0.0f;         // speed lost (m/s) or impulse (N s) of the last crash
    engine::Vector3 LastCrashDirection;  // direction of the last crash

    // HUD, handed over by the UI bridge.
    engine::Ref<engine::Image> maxTimeFillImage;         // drive-time bar
    engine::Ref<engine::Image> speedFillImage;           // speed bar
    engine::Ref<engine::Text> speedText;                 // speed read-out
    engine::Ref<engine::GameObject> maxTimeRotateImage;  // needle turned by the drive time
    engine::Ref<engine::VirtualCamera> fovCamera;        // driving camera whose lens follows the speed
    engine::Ref<engine::GameObject> speedEffectObject;   // shown at high speed
    float maxTimeFillMin = 0.0f;                         // drive time of an empty bar (s)
    float maxTimeFillMax = 30.0f;                        // drive time of a full bar (s)
    float speedFillMin = 0.0f;                           // speed of an empty bar (m/s)
    float speedFillMax = 100.0f;                         // speed of a full bar (m/s)
    std::string speedTextFormat = "{0:F0}";              // {0} = speed (m/s)
    float maxTimeRotateMin = 90.0f;       // needle angle at maxTimeRotateValueMin (degrees about z)
    float maxTimeRotateMax = -90.0f;      // needle angle at maxTimeRotateValueMax (degrees about z)
    float maxTimeRotateValueMin = 0.0f;   // drive time at the needle's first end (s)
    float maxTimeRotateValueMax = 30.0f;  // drive time at the needle's other end (s)
    float fovSpeedMin = 0.0f;             // speed of the narrowest lens (m/s)
    float fovSpeedMax = 100.0f;           // speed of the widest lens (m/s)
    float fovMin = 60.0f;                 // narrowest field of view (degrees)
    float fovMax = 90.0f;                 // widest field of view (degrees)
    float fovLerpSpeed = 5.0f;            // lens smoothing rate (1/s); 0 or less = no smoothing
    float speedEffectOnSpeed = 50.0f;     // the speed effect switches on at this speed (m/s)
    float speedEffectOffSpeed = 40.0f;    // and off again at this one (m/s)

    // Ride-distance mission sampler.
    float missionRideTimer = 1.0f;  // countdown to the next sample (s)
    engine::Vector3 lastCarPos;     // car position at the last sample (m)
    int32_t missionRideBonus = 0;   // whole metres of the last sample

    // Shared with the ground handling.
    engine::Ref<engine::RigidBody> rb;            // the car's body, found at creation
    engine::Ref<engine::Transform> groundCheck;   // origin of the ground probe, point of drive and brake
    engine::Ref<engine::Transform> CenterOfMass;  // centre of mass in the air (its local position)
    engine::Ref<CarEffectsManager> carEffects;    // surface state; none = never in water
    int32_t groundLayer = -1;                     // layers the ground probe hits
    float maxRayLength = 0.8f;                    // reach of the ground probe (m)
    float VehicleGravity = -30.0f;   // the car's gravity along world y, taken at creation (m/s^2)
    bool grounded = false;           // the probe's result this step
    engine::Vector3 carVelocity;     // body velocity in the car's axes (m/s)
    float curveVelocity = 0.0f;      // |carVelocity| / 100
    float accelerationInput = 0.0f;  // joystick forward axis, -1..1
    float steerInput = 0.0f;         // joystick side axis, -1..1
    float brakeInput = 0.0f;         // 0..1
    engine::RaycastHit hit;          // the probe's last hit

    // Ground handling.
    engine::Ref<engine::Transform> fricAt;  // point of the side-friction force
    float turnTorque = 100.0f;              // turning strength (N m per unit of steering and curve)
    float frictionForce = 70.0f;            // side-friction strength (x 50 N per unit of curve)
    float dragAmount = 4.0f;                // angular drag on the ground at driftCurve 1 (1/s)
    float TurnAngle = 30.0f;                // yaw of the steered wheel meshes at full steering (degrees)
    float slerpTime = 0.2f;                 // share of the way to the steering yaw per frame, 0..1
    // Wheel meshes, at least 2: entries 0 and 1 span the car's width, entries 0 and 2 its length.
    std::vector<engine::Ref<engine::Transform>> TireMeshes;
    std::vector<engine::Ref<engine::Transform>> TurnTires;               // steered wheel meshes
    std::vector<engine::Ref<engine::ParticleSystem>> groundedParticles;  // play while grounded
    std::vector<engine::Ref<engine::TrailRenderer>> groundedTrailsLow;   // below trailLevelThreshold
    std::vector<engine::Ref<engine::TrailRenderer>> groundedTrailsHigh;  // from trailLevelThreshold on
    int32_t trailLevelThreshold = 10;      // car level from which the high trails replace the low ones
    engine::AnimationCurve frictionCurve;  // side-friction factor by |carVelocity| / 100
    engine::AnimationCurve turnCurve;      // turning factor by |carVelocity| / 100
    engine::AnimationCurve driftCurve;     // angular drag factor by |carVelocity.x| / 70
    engine::AnimationCurve engineCurve;    // pitch by curveVelocity, or by MaxTime below 1 s of drive time
    float fricValue = 0.0f;                // side-friction strength of this step
    float turnValue = 0.0f;                // turning torque of this step (N m)
    // Engine sounds: [0] engine, [1] skid, [2] second engine layer, [3] rolling; missing ones are skipped.
    std::vector<engine::Ref<engine::AudioSource>> engineSounds;
    float SkidEnable = 20.0f;             // sideways speed from which the car skids (m/s)
    float skidWidth = 0.12f;              // width of the skid marks (m)
    engine::Vector3 normalDir;            // ground normal of the last grounded step
    engine::Vector3 centerOfMass_ground;  // centre of mass on flat ground, from the wheel mounts (m)
    float raycast_boxWidth = 0.0f;        // probe box across the car, from the wheels (m)
    float raycast_boxLength = 0.0f;       // probe box along the car, from the wheels (m)

    void ProvideInputs(float acceleration, float steer, float brake);
    bool HasCrashed() const { return hasCrashed; }
    float CurrentAirtimeBonus() const { return TotalAirtimeMoneyBonus; }
    // Clears the crash state and cancels a pending finish; called whenever the car goes back to the launch
    // pose.
    void ResetCrash();
    void ResetSkids();  // clears the ground trails

    // Landing prediction: the hit normal and its distance from the body along a 3 s ballistic path.
    bool PredictLanding(engine::Vector3& normal, float& distance);

    static void Reflect(engine::TypeBuilder<carController>& t);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    // Set-up and the ground half of the step.
    void InitializeCar();
    void CalculateCenterOfMass();
    void SetVehicleGravity();
    void CalculateRaycastBoxSize();
    void UpdateCarVelocity();
    void HandleInputs(float step);
    void GroundCheck();
    bool CastProbe(engine::RaycastHit& probeHit) const;
    void UpdateGroundedEffects();
    void GroundLogic(float step);
    void TurningLogic();
    void FrictionLogic(float step);
    void BrakeLogic(float step);
    void ApplyDragAndCenterOfMass();
    void UpdateTireVisuals();
    void UpdateAudio();
    engine::AudioSource* EngineSound(size_t index) const;  // none when the entry is missing or unset

    void ReportSpeedMission();
    void SampleRide(float step);
    void AccelerationLogic(float step);
    void ApplyAirPhysics();
    void CheckFinish();
    engine::Routine DelayedFinish();
    void GetAirtime(float step);
    void ShowAirtimeText();
    void HideAirtimeText();
    void CheckCrash();
    bool IsCrashImmune() const;
    bool CrashChecksOff() const;
    void TriggerCrash(float force, const engine::Vector3& direction);
    void UpdateUI();
    float BodySpeed() const;
    static bool CanDrive();

    void RecordAuthoredPose();
    void RestoreAuthoredPose();

    struct PartPose
    {
        engine::Ref<engine::Transform> part;
        engine::Ref<engine::Transform> parent;
        engine::Vector3 position;
        engine::Quaternion rotation;
        engine::Vector3 scale;
    };

    bool hasRideBaseline_ = false;        // lastCarPos holds a sample of this run
    std::vector<PartPose> authoredPose_;  // every part under the car as the template placed it
};

}  // namespace game
