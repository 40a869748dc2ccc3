/*
 * Moves the car and judges its run. Each physics step measures the velocity in the car's own axes,
 * turns the stored inputs into turning and braking strengths, probes for ground and then applies
 * either ground forces or air control; finish, airtime and crash checks follow and rely on the
 * values set before them. ProvideInputs leaves the inputs for the next step, and OnUpdate turns
 * the same state into wheel motion, sound and HUD. A crash freezes the body and sets hasCrashed,
 * which blocks driving, finishing and further crashes until ResetCrash.
 */
#include "game/vehicle/carController.h"

#include <cmath>
#include <cstddef>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/currency/CoinManager.h"
#include "game/missions/MissionSystem.h"
#include "game/run/GameManager.h"
#include "game/run/ProgressTracker.h"
#include "game/surfaces/CarEffectsManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/vehicle/GravityCustom.h"

namespace game
{

using engine::Mathf;
using engine::Quaternion;
using engine::RigidBody;
using engine::Time;
using engine::Vector3;

namespace
{
constexpr float kSpeedMissionSpeed = 90.0f;  // m/s
constexpr float kRideSampleInterval = 1.0f;  // s
constexpr float kAirLinearDrag = 0.1f;
constexpr float kAirAngularDrag = 0.1f;
constexpr float kAirLevelingFloor = 0.3f;     // share of the levelling strength far from the landing
constexpr int kLandingSegments = 30;          // of kLandingSegmentTime each: 3 s of flight
constexpr float kLandingSegmentTime = 0.1f;   // s
constexpr float kLandingMinSegment = 0.001f;  // m; shorter segments are not cast
constexpr float kAirtimeThreshold = 0.7f;     // s of a jump before airtime counts
constexpr float kAirtimeCoinsPerSecond = 10.0f;
constexpr int kAirtimeMinShownCoins = 2;
constexpr float kAirtimeHiddenScale = 0.3f;
constexpr float kProbeHalfHeight = 0.01f;    // m
constexpr float kTwoWheelProbeWidth = 0.1f;  // m
constexpr float kMovingSpeed = 0.1f;         // forward speed or joystick push that counts as moving (m/s)
constexpr float kFrictionScale = 50.0f;      // N per unit of fricValue
// A sideways speed of 35 m/s reads driftCurve at 0.5.
constexpr float kDriftSpeedScale = 70.0f;    // sideways speed of driftCurve 1 (m/s)
constexpr float kStandingSpeed = 1.0f;       // m/s
constexpr float kHoldMaxSlope = 30.0f;       // degrees
constexpr float kStandingDrag = 5.0f;        // 1/s
constexpr float kRollingDrag = 0.1f;         // 1/s
constexpr float kSteepGround = 45.0f;        // ground this far off the car's up uses the air centre (degrees)
// At 30 m/s a wheel mesh turns 10 degrees each frame.
constexpr float kWheelSpinPerSpeed = 1.0f / 3.0f;  // degrees per frame per m/s
// With SkidEnable at 5 the sound is heard from just above 4.9 m/s, slightly before SkidMarks
// starts drawing at 5.
constexpr float kSkidSoundMargin = 0.1f;           // m/s below SkidEnable
}  // namespace

void carController::Reflect(engine::TypeBuilder<carController>& t)
{
    t.Name("game::carController").Base<engine::Component>();
    t.Field("targetSpeed", &carController::targetSpeed)
        .Tooltip("speed where the drive force fades out (m/s)");
    t.Field("ForcePower", &carController::ForcePower).Tooltip("drive force factor");
    t.Field("MaxTime", &carController::MaxTime).Tooltip("remaining drive time (s)");
    t.Field("StopPower", &carController::StopPower).Tooltip("brake strength after the drive time");
    // Hidden marks values the car works out while running, such as this one, which HandleInputs
    // rewrites on each physics step.
    t.Field("brakeValue", &carController::brakeValue).Hidden();
    t.Field("AirForce", &carController::AirForce)
        .Tooltip("sideways velocity change per step in the air (m/s)");
    t.Field("AirTorque", &carController::AirTorque).Tooltip("yaw rate change per step in the air (rad/s)");
    t.Field("minZFinish", &carController::minZFinish).Tooltip("stops finish only beyond this z (m)");
    t.Field("finishSpeedThreshold", &carController::finishSpeedThreshold).Tooltip("stop speed (m/s)");
    t.Field("finishDelay", &carController::finishDelay).Tooltip("stop to finish (s, game time)");
    t.Field("airDrag", &carController::airDrag);
    t.Field("airLevelingSpeed", &carController::airLevelingSpeed).Range(0, 1);
    t.Field("airLevelingRayDist", &carController::airLevelingRayDist).Tooltip("levelling distance scale (m)");
    t.Field("airLevelingLayers", &carController::airLevelingLayers).LayerMask();
    t.Field("AirTimeText", &carController::AirTimeText);
    t.Field("airtimeHideDelay", &carController::airtimeHideDelay).Tooltip("(s, real time)");
    t.Field("airtimeAnimDuration", &carController::airtimeAnimDuration).Tooltip("(s, real time)");
    t.Field("AirTime", &carController::AirTime).Hidden();
    t.Field("AirTimeMoneyBonus", &carController::AirTimeMoneyBonus).Hidden();
    t.Field("TotalAirtimeMoneyBonus", &carController::TotalAirtimeMoneyBonus).Hidden();
    t.Field("airtimeTextVisible", &carController::airtimeTextVisible).Hidden();
    t.Field("crashDetectionEnabled", &carController::crashDetectionEnabled);
    t.Field("crashMinSpeedBefore", &carController::crashMinSpeedBefore).Tooltip("(m/s)");
    t.Field("crashSpeedLossPercent", &carController::crashSpeedLossPercent).Range(0.3, 0.9);
    t.Field("crashMinImpulse", &carController::crashMinImpulse).Tooltip("(N s)");
    t.Field("crashImmuneCarLevel", &carController::crashImmuneCarLevel).Tooltip("0 = never immune");
    t.Field("onCrash", &carController::onCrash);
    t.Field("lastFrameSpeed", &carController::lastFrameSpeed).Hidden();
    t.Field("hasCrashed", &carController::hasCrashed).Hidden();
    t.Field("LastCrashForce", &carController::LastCrashForce).Hidden();
    t.Field("LastCrashDirection", &carController::LastCrashDirection).Hidden();
    t.Field("maxTimeFillImage", &carController::maxTimeFillImage);
    t.Field("speedFillImage", &carController::speedFillImage);
    t.Field("speedText", &carController::speedText);
    t.Field("maxTimeRotateImage", &carController::maxTimeRotateImage);
    t.Field("fovCamera", &carController::fovCamera);
    t.Field("speedEffectObject", &carController::speedEffectObject);
    t.Field("maxTimeFillMin", &carController::maxTimeFillMin);
    t.Field("maxTimeFillMax", &carController::maxTimeFillMax);
    t.Field("speedFillMin", &carController::speedFillMin);
    t.Field("speedFillMax", &carController::speedFillMax);
    t.Field("speedTextFormat", &carController::speedTextFormat);
    t.Field("maxTimeRotateMin", &carController::maxTimeRotateMin);
    t.Field("maxTimeRotateMax", &carController::maxTimeRotateMax);
    t.Field("maxTimeRotateValueMin", &carController::maxTimeRotateValueMin);
    t.Field("maxTimeRotateValueMax", &carController::maxTimeRotateValueMax);
    t.Field("fovSpeedMin", &carController::fovSpeedMin);
    t.Field("fovSpeedMax", &carController::fovSpeedMax);
    t.Field("fovMin", &carController::fovMin);
    t.Field("fovMax", &carController::fovMax);
    t.Field("fovLerpSpeed", &carController::fovLerpSpeed);
    t.Field("speedEffectOnSpeed", &carController::speedEffectOnSpeed);
    t.Field("speedEffectOffSpeed", &carController::speedEffectOffSpeed);
    t.Field("missionRideTimer", &carController::missionRideTimer).Hidden();
    t.Field("lastCarPos", &carController::lastCarPos).Hidden();
    t.Field("missionRideBonus", &carController::missionRideBonus).Hidden();
    t.Field("groundLayer", &carController::groundLayer).LayerMask();
    t.Field("carEffects", &carController::carEffects);
    t.Field("groundCheck", &carController::groundCheck);
    t.Field("CenterOfMass", &carController::CenterOfMass);
    t.Field("maxRayLength", &carController::maxRayLength).Tooltip("ground probe reach (m)");
    t.Field("VehicleGravity", &carController::VehicleGravity).Hidden();
    t.Field("fricAt", &carController::fricAt);
    t.Field("turnTorque", &carController::turnTorque).Tooltip("turning strength");
    t.Field("frictionForce", &carController::frictionForce).Tooltip("side-friction strength");
    t.Field("dragAmount", &carController::dragAmount).Tooltip("angular drag at driftCurve 1 (1/s)");
    t.Field("TurnAngle", &carController::TurnAngle).Tooltip("steering yaw of the wheel meshes (degrees)");
    t.Field("slerpTime", &carController::slerpTime).Range(0, 1).Tooltip("share of the way per frame");
    t.Field("TireMeshes", &carController::TireMeshes)
        .Tooltip("at least 2: 0-1 span the width, 0-2 the length");
    t.Field("TurnTires", &carController::TurnTires);
    t.Field("groundedParticles", &carController::groundedParticles);
    t.Field("groundedTrailsLow", &carController::groundedTrailsLow);
    t.Field("groundedTrailsHigh", &carController::groundedTrailsHigh);
    t.Field("trailLevelThreshold", &carController::trailLevelThreshold)
        .Tooltip("car level of the high trails");
    t.Field("frictionCurve", &carController::frictionCurve).Tooltip("by speed / 100");
    t.Field("turnCurve", &carController::turnCurve).Tooltip("by speed / 100");
    t.Field("driftCurve", &carController::driftCurve).Tooltip("by sideways speed / 70");
    t.Field("engineCurve", &carController::engineCurve).Tooltip("by speed / 100, or drive time below 1 s");
    t.Field("fricValue", &carController::fricValue).Hidden();
    t.Field("turnValue", &carController::turnValue).Hidden();
    t.Field("engineSounds", &carController::engineSounds).Tooltip("engine, skid, second layer, rolling");
    t.Field("SkidEnable", &carController::SkidEnable).Tooltip("sideways skid speed (m/s)");
    t.Field("skidWidth", &carController::skidWidth).Tooltip("skid mark width (m)");
    t.Field("normalDir", &carController::normalDir).Hidden();
    t.Field("centerOfMass_ground", &carController::centerOfMass_ground).Hidden();
    t.Field("raycast_boxWidth", &carController::raycast_boxWidth).Hidden();
    t.Field("raycast_boxLength", &carController::raycast_boxLength).Hidden();
    t.Method("ResetCrash", &carController::ResetCrash);
    t.Method("ResetSkids", &carController::ResetSkids);
}

// ---- Set-up -------------------------------------------------------------------------------------------

void carController::OnCreate()
{
    // This snapshot is what ResetCrash goes back to, so a part moved before this point counts as
    // built that way.
    RecordAuthoredPose();
    InitializeCar();
}

// Walks all parts below the car with a stack of its own instead of recursion. The car's own
// transform is left out, so restoring the pose does not move the car in the world. Clearing first
// lets a second call replace the old snapshot.
void carController::RecordAuthoredPose()
{
    authoredPose_.clear();
    std::vector<engine::Transform*> open(GetTransform().Children());
    while (!open.empty())
    {
        engine::Transform* part = open.back();
        open.pop_back();
        authoredPose_.push_back(
            {part, part->Parent(), part->LocalPosition(), part->LocalRotation(), part->LocalScale()});
        open.insert(open.end(), part->Children().begin(), part->Children().end());
    }
}

void carController::RestoreAuthoredPose()
{
    // A crash leaves wheels where the suspension last put them and pieces where they flew; the next
    // launch starts from the car as built. Parts added since (a seated passenger) are left alone.
    for (const PartPose& pose : authoredPose_)
    {
        engine::Transform* part = pose.part.Get();
        // A part moved out of the car (a thrown rider) comes back with its own reset, not here.
        if (!part || part->Parent() != pose.parent.Get())
            continue;
        // The values are relative to the parent, so the order of the list does not matter: a
        // parent put back after its child carries the child along.
        part->SetLocalPosition(pose.position);
        part->SetLocalRotation(pose.rotation);
        part->SetLocalScale(pose.scale);
    }
}

void carController::InitializeCar()
{
    rb = GetComponent<RigidBody>();
    grounded = false;
    // Silent until UpdateAudio finds the car skidding on the ground.
    if (engine::AudioSource* skid = EngineSound(1))
        skid->mute = true;
    // The car starts as airborne, so it gets the air's centre of mass; ApplyDragAndCenterOfMass
    // swaps in the ground's after the first contact.
    if (rb && CenterOfMass)
        rb->SetCenterOfMass(CenterOfMass->LocalPosition());
    CalculateCenterOfMass();
    SetVehicleGravity();
    CalculateRaycastBoxSize();
}

// Adds up the mounts' positions, where a mount is the grandparent of a wheel mesh. Four mounts at
// x = -0.8 and 0.8 and z = 1.5 and -1.3 sum to x = 0 and z = 0.4, and the factor 0.25 gives a
// centre at (0, 0, 0.1). A mesh without a mount adds nothing but still counts in the list size
// that picks the factor.
void carController::CalculateCenterOfMass()
{
    float sumX = 0.0f;
    float sumZ = 0.0f;
    for (const engine::Ref<engine::Transform>& mesh : TireMeshes)
    {
        const engine::Transform* wheel = mesh ? mesh->Parent() : nullptr;
        const engine::Transform* mount = wheel ? wheel->Parent() : nullptr;
        if (!mount)
            continue;
        sumX += mount->LocalPosition().x;
        sumZ += mount->LocalPosition().z;
    }
    // Fixed factors rather than the mean, as tuned: three wheels end up at three quarters of their centre.
    const float f = TireMeshes.size() < 3 ? 0.5f : 0.25f;
    centerOfMass_ground = Vector3(sumX * f, 0.0f, sumZ * f);
}

// VehicleGravity is a signed acceleration along the world's y, negative when it pulls down. It is
// read once at creation, so a later change of the GravityCustom value or of the physics gravity
// does not reach the friction, slope and landing sums here.
void carController::SetVehicleGravity()
{
    const GravityCustom* custom = GetComponent<GravityCustom>();
    VehicleGravity = custom ? custom->gravity : engine::Physics::Gravity().y;
}

// Sizes the ground probe from the distances between wheels, so the order of TireMeshes matters.
// With three or more, wheels 0 and 1 span the width and 0 and 2 the length; with exactly two, 0
// and 1 span the length and the width is a narrow 0.1 m. A missing mesh among those used also
// keeps the old size.
void carController::CalculateRaycastBoxSize()
{
    const size_t count = TireMeshes.size();
    auto wheel = [&](size_t i)
    {
        return i < count ? TireMeshes[i].Get() : nullptr;
    };
    // Too few wheels to span a box keep the authored size.
    if (count >= 3 && wheel(0) && wheel(1) && wheel(2))
    {
        raycast_boxLength = Vector3::Distance(wheel(0)->Position(), wheel(2)->Position());
        raycast_boxWidth = Vector3::Distance(wheel(0)->Position(), wheel(1)->Position());
    }
    else if (count == 2 && wheel(0) && wheel(1))
    {
        raycast_boxLength = Vector3::Distance(wheel(0)->Position(), wheel(1)->Position());
        raycast_boxWidth = kTwoWheelProbeWidth;
    }
}

// Clamping here lets the later sums take the ranges for granted: a steer of 1.7 becomes 1, a brake
// of -0.2 becomes 0. The values stay in force until the next call, so several physics steps may
// share one set.
void carController::ProvideInputs(float acceleration, float steer, float brake)
{
    accelerationInput = Mathf::Clamp(acceleration, -1.0f, 1.0f);
    steerInput = Mathf::Clamp(steer, -1.0f, 1.0f);
    brakeInput = Mathf::Clamp(brake, 0.0f, 1.0f);
}

// ---- The physics step ---------------------------------------------------------------------------------

void carController::OnPhysicsStep()
{
    const float step = Time::DeltaTime();
    ReportSpeedMission();
    SampleRide(step);
    // This has to come before HandleInputs, which reads curveVelocity, and before the ground
    // forces, which read carVelocity. GroundCheck in turn has to come before the branch and the
    // three checks below, or they would act on the last step's contact.
    UpdateCarVelocity();
    HandleInputs(step);
    GroundCheck();
    if (grounded)
        GroundLogic(step);
    else
        ApplyAirPhysics();
    CheckFinish();
    GetAirtime(step);
    CheckCrash();
}

void carController::ReportSpeedMission()
{
    // Reported on every such step by design: the mission caps the progress itself.
    if (BodySpeed() >= kSpeedMissionSpeed)
        MissionSystem::ReportProgress("ReachASpeed90", 1);
}

void carController::SampleRide(float step)
{
    // A slow or standing car pauses the timer instead of resetting it, so the rest of the interval
    // runs on once the car moves again.
    if (BodySpeed() <= 1.0f)
        return;
    missionRideTimer -= step;
    if (missionRideTimer >= 0.0f)
        return;
    const Vector3 position = GetTransform().Position();
    // The first sample of a run only sets the baseline, so the jump back to the launch pose is not ridden.
    if (hasRideBaseline_)
    {
        // The straight distance since the last sample is reported, not a running total: at a
        // steady 20 m/s each sample reports about 20.
        missionRideBonus = Mathf::SaturatingFloatToInt(Vector3::Distance(lastCarPos, position));
        MissionSystem::ReportProgress("Rider", missionRideBonus);
    }
    lastCarPos = position;
    hasRideBaseline_ = true;
    missionRideTimer = kRideSampleInterval;
}

// In the car's own axes x is the sideways slide and z the forward speed, negative when rolling
// back. The curves are read at a hundredth of the speed, so 50 m/s reads them at 0.5. Without a
// body both are zero.
void carController::UpdateCarVelocity()
{
    carVelocity = rb ? GetTransform().InverseTransformDirection(rb->Velocity()) : Vector3::Zero();
    curveVelocity = carVelocity.Magnitude() / 100.0f;
}

void carController::HandleInputs(float step)
{
    // With a 0.02 s step the fixed part comes to 20, so half steer gives turnTorque * 10 times the
    // curve's value. TurningLogic picks the final sign.
    turnValue = turnTorque * steerInput * step * 1000.0f * turnCurve.Evaluate(curveVelocity);
    // A value left from the last run would brake the next one during its drive time, so it is cleared.
    brakeValue = MaxTime < 0.0f ? StopPower * step * 1000.0f : 0.0f;
}

// ---- Drive force --------------------------------------------------------------------------------------

void carController::AccelerationLogic(float step)
{
    // Spends the drive time. The forward push does not depend on accelerationInput: while time is
    // left, the car is on the ground, dry and not crashed, it is driven. The time runs down on
    // just those steps, so a jump or a ride through water costs none.
    if (!CanDrive() || !rb)
        return;
    const bool inWater = carEffects && carEffects->IsInWater();
    if (!(MaxTime > 0.0f) || !grounded || inWater || hasCrashed)
        return;
    const Vector3 forward = GetTransform().Forward();
    const float v = Vector3::Dot(rb->Velocity(), forward);
    const float r = v / targetSpeed;
    // The push fades linearly towards targetSpeed: at 30 of 50 m/s r is 0.6 and k is 0.4. At or
    // above the target k is 0, so this force does not slow the car, and a car rolling backwards
    // gets the full push.
    const float k = r < 0.0f ? 1.0f : 1.0f - std::fmin(r, 1.0f);
    // A continuous force that already holds the step length: the step enters twice on purpose.
    const Vector3 force = forward * ForcePower * k * rb->Mass() * step;
    // Pushing at groundCheck rather than at the centre of mass also pitches the car; moving that
    // point changes how the nose lifts.
    const Vector3 at = groundCheck ? groundCheck->Position() : GetTransform().Position();
    rb->AddForceAtPosition(force, at, engine::ForceMode::Force);
    // The last subtraction may go past zero, for example from 0.01 to -0.01. A negative MaxTime is
    // what switches on the brake in HandleInputs and the slope hold in BrakeLogic.
    MaxTime -= step;
}

// ---- Ground handling ----------------------------------------------------------------------------------

void carController::GroundCheck()
{
    engine::RaycastHit probeHit;
    // The result goes to a local first, so a miss leaves hit with the last real contact.
    grounded = CastProbe(probeHit);
    if (grounded)
        hit = probeHit;
    // Told before GroundLogic runs, because AccelerationLogic asks the same object about water.
    if (carEffects)
        carEffects->SetGrounded(grounded);
    UpdateGroundedEffects();
}

bool carController::CastProbe(engine::RaycastHit& probeHit) const
{
    const engine::Transform& self = GetTransform();
    const Vector3 origin = groundCheck ? groundCheck->Position() : self.Position();
    // A rolled car reaches further down to the ground under it.
    const float c = std::cos(self.EulerAngles().z * Mathf::kDeg2Rad);
    // A roll of 30 degrees has a cosine of 0.87 and stretches the reach by 1.15. Below a cosine of
    // 0.8, about 37 degrees, it stays at 1.25, which is 1 / 0.8, so there is no jump; the cap also
    // keeps a car on its side or roof from dividing by zero or by a negative number.
    const float reach = (c < 0.8f ? 1.25f : 1.0f / std::fmin(c, 1.0f)) * maxRayLength;
    const Vector3 up = self.Up();
    if (raycast_boxWidth > 0.0f && raycast_boxLength > 0.0f)
    {
        // The box is as wide and long as the wheel base but 2 cm thin, and it turns with the car,
        // so one wheel's corner over ground is enough for a hit.
        const Vector3 halfExtents(raycast_boxWidth * 0.5f, kProbeHalfHeight, raycast_boxLength * 0.5f);
        return engine::Physics::BoxCast(origin, halfExtents, -up, probeHit, self.Rotation(), reach,
                                        groundLayer);
    }
    // The engine refuses a box without area; such a box sweeps no more than its bottom face's centre does.
    return engine::Physics::Raycast(origin - up * kProbeHalfHeight, -up, probeHit, reach, groundLayer);
}

void carController::UpdateGroundedEffects()
{
    for (const engine::Ref<engine::ParticleSystem>& ref : groundedParticles)
    {
        engine::ParticleSystem* particles = ref.Get();
        if (!particles)
            continue;
        // Play and Stop are called on a change alone, so running particles are not restarted on
        // each step.
        if (grounded && !particles->IsPlaying())
            particles->Play();
        else if (!grounded && particles->IsPlaying())
            particles->Stop();
    }
    const UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    // Without an upgrade manager the car counts as level 1. Both trail sets are written each time,
    // so crossing the threshold turns one off and the other on.
    const bool high = (upgrades ? upgrades->CarLevel() : 1) >= trailLevelThreshold;
    for (const engine::Ref<engine::TrailRenderer>& trail : groundedTrailsLow)
        if (trail)
            trail->emitting = grounded && !high;
    for (const engine::Ref<engine::TrailRenderer>& trail : groundedTrailsHigh)
        if (trail)
            trail->emitting = grounded && high;
}

// Turning, friction and braking work from the carVelocity taken at the start of the step, so none
// of them sees what the others add.
void carController::GroundLogic(float step)
{
    AccelerationLogic(step);
    TurningLogic();
    FrictionLogic(step);
    BrakeLogic(step);
    ApplyDragAndCenterOfMass();
}

void carController::TurningLogic()
{
    if (!rb)
        return;
    // Rolling backwards steers the other way, unless the player pushes forward; standing still does not turn.
    const Vector3 up = GetTransform().Up();
    // Between -0.1 and 0.1 m/s without a push there is no torque at all. The push is tested in the
    // first branch, so it wins even while the car still rolls back.
    if (carVelocity.z > kMovingSpeed || accelerationInput > kMovingSpeed)
        rb->AddTorque(up * turnValue, engine::ForceMode::Force);
    else if (carVelocity.z < -kMovingSpeed)
        rb->AddTorque(up * -turnValue, engine::ForceMode::Force);
}

void carController::FrictionLogic(float step)
{
    fricValue = frictionForce * frictionCurve.Evaluate(curveVelocity);
    if (!rb || !(step > 0.0f))
        return;
    const engine::Transform& self = GetTransform();
    const Vector3 right = self.Right();
    // The slide as a world vector. For a mass of 1000 and a step of 0.02 s, a slide of 0.05 m/s
    // caps the grip at 1000 * 0.05 / 0.02 = 2500 N, however large fricValue is; at 2 m/s the cap
    // is 100000 N and fricValue decides.
    const Vector3 s = right * carVelocity.x;
    const float mass = rb->Mass();
    // At most what stops the slide in this step, so the grip never throws the car to the other side.
    const Vector3 grip =
        Vector3::ClampMagnitude(-s.Normalized() * fricValue * kFrictionScale, mass * s.Magnitude() / step);
    // Banked ground would otherwise pull the car sideways down the bank.
    const Vector3 weight = Vector3::Up() * VehicleGravity * mass;
    // The part of the weight that points along the car's side is taken off: on a 30 degree bank
    // that is half the weight. The height of fricAt against the centre of mass decides how far the
    // grip leans the car.
    const Vector3 at = fricAt ? fricAt->Position() : self.Position();
    rb->AddForceAtPosition(grip - Vector3::Project(weight, right), at, engine::ForceMode::Force);
}

void carController::BrakeLogic(float step)
{
    if (!rb || !(step > 0.0f))
        return;
    const engine::Transform& self = GetTransform();
    // The brake can cancel the forward speed in one step but never push the car backwards.
    const Vector3 f = self.Forward() * carVelocity.z;
    // During the drive time brakeValue is 0, so the force is too. Afterwards, a brakeValue of
    // 10000 on a mass of 1000 moving at 0.1 m/s is cut to 1000 * 0.1 / 0.02 = 5000 N, just enough
    // to stop it.
    const Vector3 force =
        Vector3::ClampMagnitude(-f.Normalized() * brakeValue, rb->Mass() * f.Magnitude() / step);
    const Vector3 at = groundCheck ? groundCheck->Position() : self.Position();
    rb->AddForceAtPosition(force, at, engine::ForceMode::Force);

    // A car that has stopped after its drive time stays put on a gentle slope.
    const float speed = carVelocity.Magnitude();
    const Vector3 up = self.Up();
    if (speed < kStandingSpeed && Vector3::Angle(Vector3::Up(), up) < kHoldMaxSlope && MaxTime < 0.0f &&
        CanDrive())
    {
        // Cancels the part of the weight that runs along the car's floor. The slope is taken from
        // the car's own up direction, not from the ground normal.
        const Vector3 weight = Vector3::Up() * VehicleGravity * rb->Mass();
        rb->AddForce(-Vector3::ProjectOnPlane(weight, up), engine::ForceMode::Force);
    }
    // Rewritten every grounded step, so a drag set from outside lasts one step.
    rb->SetDrag(speed < kStandingSpeed ? kStandingDrag : kRollingDrag);
}

void carController::ApplyDragAndCenterOfMass()
{
    if (!rb)
        return;
    // More slide reads further along driftCurve, so the curve decides how strongly a drift damps
    // the spin.
    rb->SetAngularDrag(dragAmount * driftCurve.Evaluate(std::fabs(carVelocity.x) / kDriftSpeedScale));
    // Fresh, because this runs on grounded steps alone and GroundCheck has just filled hit. The
    // angle below is between the ground and the car's up, not the world's, so a car tilted 50
    // degrees on flat ground counts as being on steep ground.
    normalDir = hit.normal;
    // Steep ground takes the air's centre of mass; a zero normal reads as 0 degrees and keeps the ground's.
    if (Vector3::Angle(GetTransform().Up(), normalDir) < kSteepGround)
        rb->SetCenterOfMass(centerOfMass_ground);
    else if (CenterOfMass)
        rb->SetCenterOfMass(CenterOfMass->LocalPosition());
}

// ---- Wheel visuals and engine sounds ------------------------------------------------------------------

void carController::UpdateTireVisuals()
{
    // Per frame, as tuned: the spin follows the frame rate.
    const float spin = carVelocity.z * kWheelSpinPerSpeed;
    for (const engine::Ref<engine::Transform>& ref : TireMeshes)
    {
        engine::Transform* mesh = ref.Get();
        if (!mesh)
            continue;
        mesh->Rotate(Vector3::Right(), spin);
        // Held at its parent's origin, so the wheel above it alone decides where the mesh sits.
        mesh->SetLocalPosition(Vector3::Zero());
    }
    for (const engine::Ref<engine::Transform>& ref : TurnTires)
    {
        engine::Transform* tire = ref.Get();
        if (!tire)
            continue;
        // Just the yaw is replaced; the other two angles stay. With TurnAngle 30, full steer and
        // slerpTime 0.2, a straight wheel goes to 6 degrees in the first frame and 10.8 in the
        // second.
        const Vector3 euler = tire->LocalEulerAngles();
        const Quaternion steered = Quaternion::Euler(euler.x, TurnAngle * steerInput, euler.z);
        tire->SetLocalRotation(Quaternion::Slerp(tire->LocalRotation(), steered, slerpTime));
    }
}

void carController::UpdateAudio()
{
    const float revs = engineCurve.Evaluate(curveVelocity);
    if (engine::AudioSource* skid = EngineSound(1))
    {
        skid->mute = !(grounded && std::fabs(carVelocity.x) > SkidEnable - kSkidSoundMargin);
        skid->pitch = 1.0f;
    }
    if (engine::AudioSource* rolling = EngineSound(3))
    {
        rolling->mute = !(grounded && carVelocity.Magnitude() > kStandingSpeed);
        rolling->pitch = revs * 0.5f;
    }
    // The note follows the curve down as the last second of drive time runs out.
    if (engine::AudioSource* engineSound = EngineSound(0))
        engineSound->pitch = MaxTime > 1.0f ? 2.0f * revs : engineCurve.Evaluate(MaxTime);
    if (engine::AudioSource* layer = EngineSound(2))
        layer->pitch = 2.0f * revs;
}

// An index past the end and an empty slot both give null, so a car with fewer sounds simply skips
// those roles.
engine::AudioSource* carController::EngineSound(size_t index) const
{
    return index < engineSounds.size() ? engineSounds[index].Get() : nullptr;
}

// Wipes the marks already drawn in both sets. Whether they go on drawing is still up to
// UpdateGroundedEffects.
void carController::ResetSkids()
{
    for (const engine::Ref<engine::TrailRenderer>& trail : groundedTrailsLow)
        if (trail)
            trail->Clear();
    for (const engine::Ref<engine::TrailRenderer>& trail : groundedTrailsHigh)
        if (trail)
            trail->Clear();
}

// ---- Air ----------------------------------------------------------------------------------------------

void carController::ApplyAirPhysics()
{
    if (!rb)
        return;
    engine::Transform& self = GetTransform();
    // Per-step changes, not scaled by the step length.
    rb->AddForce(self.Right() * steerInput * AirForce, engine::ForceMode::VelocityChange);
    // These add up over the steps: an AirTorque of 0.02 at full steer and 50 steps a second adds 1
    // rad/s each second, before drag and levelling.
    rb->AddTorque(self.Up() * steerInput * AirTorque, engine::ForceMode::VelocityChange);

    rb->SetDrag(kAirLinearDrag);
    if (CenterOfMass)
        rb->SetCenterOfMass(CenterOfMass->LocalPosition());
    // With airDrag set, the angular drag from the last grounded step stays in force during the
    // jump.
    if (!airDrag)
        rb->SetAngularDrag(kAirAngularDrag);

    // A held body is left out because the lines below set its rotation directly and would turn a
    // crashed car.
    if (!(airLevelingSpeed > 0.0f) || rb->IsKinematic())
        return;
    Vector3 normal;
    float distance = 0.0f;
    const float s = airLevelingSpeed;
    // The share of the way turned in this step grows as the landing comes near. With
    // airLevelingSpeed 0.1 the floor is 0.03; a landing at half of airLevelingRayDist gives 0.03 +
    // 0.07 * 0.5 = 0.065. With no landing in sight the floor is used and the car levels to the
    // world's up.
    const float a = kAirLevelingFloor * s;
    float t = a;
    if (PredictLanding(normal, distance))
        t = a + (s - a) * Mathf::Clamp01(1.0f - distance / airLevelingRayDist);
    else
        normal = Vector3::Up();

    const Quaternion rotation = rb->Rotation();
    // Laying the nose direction onto the landing plane keeps the heading while the car tilts. If
    // the nose points almost straight along the normal, nothing usable is left of it, so the car's
    // right side gives the direction instead.
    Vector3 f = Vector3::ProjectOnPlane(rotation.Forward(), normal);
    if (f.SqrMagnitude() < 0.001f)
        f = Vector3::ProjectOnPlane(rotation.Right(), normal);
    const Quaternion target = Quaternion::LookRotation(f.Normalized(), normal);
    rb->SetRotation(Quaternion::Slerp(rotation, target, t));

    const Vector3 spin = rb->AngularVelocity();
    // Pitch and roll spin fade by the same share, or they would work against the levelling. The y
    // part is kept so that steering in the air still turns the car.
    rb->SetAngularVelocity(Vector3(spin.x * (1.0f - t), spin.y, spin.z * (1.0f - t)));
}

// Follows the flight in straight pieces under gravity alone, without drag or steering, and casts a
// ray along each. The pieces join end to end, so there is no gap between them. Both outputs are
// filled even on false, and the distance is the straight line from the body to the landing point,
// not the length of the arc.
bool carController::PredictLanding(Vector3& normal, float& distance)
{
    normal = Vector3::Up();
    distance = airLevelingRayDist;
    if (!rb)
        return false;
    const Vector3 start = rb->Position();
    Vector3 p = start;
    Vector3 v = rb->Velocity();
    engine::RaycastHit landing;
    for (int i = 0; i < kLandingSegments; ++i)
    {
        // Velocity changes before position: from rest with gravity -10 the first piece drops 0.1 m
        // and the second 0.2 m.
        v.y += VehicleGravity * kLandingSegmentTime;
        const Vector3 q = p + v * kLandingSegmentTime;
        const Vector3 segment = q - p;
        const float length = segment.Magnitude();
        // The length test comes first because the ray direction is divided by it; at the top of a
        // jump a piece can be almost zero. Such a piece is passed over and the flight goes on.
        if (length >= kLandingMinSegment &&
            engine::Physics::Raycast(p, segment / length, landing, length, airLevelingLayers))
        {
            normal = landing.normal;
            distance = Vector3::Distance(start, landing.point);
            return true;
        }
        p = q;
    }
    return false;
}

// ---- Finish -------------------------------------------------------------------------------------------

void carController::CheckFinish()
{
    if (!grounded || !CanDrive() || !(GetTransform().Position().z > minZFinish))
        return;
    // A running wait blocks another, or a standing car would start one on each step. The wait is
    // not called off if the car picks up speed again.
    if (BodySpeed() < finishSpeedThreshold && !finishRoutine.IsRunning())
        finishRoutine = StartRoutine(DelayedFinish());
}

engine::Routine carController::DelayedFinish()
{
    co_await engine::WaitSeconds{finishDelay};
    // Clears the handle before the early exit below, so a later stop can start a new wait.
    finishRoutine.Reset();
    GameManager* manager = GameManager::Instance.Get();
    // Asked again because the run may have crashed or ended during the wait.
    if (hasCrashed || !manager || !manager->CanDrive())
        co_return;
    const ProgressTracker* tracker = ProgressTracker::Instance.Get();
    const int distance = tracker ? Mathf::SaturatingFloatToInt(tracker->Distance()) : 0;
    // The total holds seconds, not money. It becomes a whole number before the multiplication, so
    // 4.2 s pays 4 * 10 = 40.
    const int air = Mathf::SaturatingFloatToInt(TotalAirtimeMoneyBonus) * 10;
    manager->Finish(distance, air);
    // Emptied once handed over, so the next run does not pay for this one's jumps.
    TotalAirtimeMoneyBonus = 0.0f;
    AirTime = 0.0f;
}

// ---- Airtime ------------------------------------------------------------------------------------------

void carController::GetAirtime(float step)
{
    // The text is needed for the counting as well: without it no airtime is added up.
    if (!AirTimeText)
        return;
    if (grounded || hasCrashed)
    {
        // A jump worth nothing keeps its time, so short hops add up.
        if (AirTimeMoneyBonus > 0.0f)
        {
            AirTime = 0.0f;
            AirTimeMoneyBonus = 0.0f;
            HideAirtimeText();
        }
        return;
    }
    AirTime += step;
    if (!(AirTime > kAirtimeThreshold))
        return;
    // Just the time beyond the threshold counts: a jump of 1.7 s adds about 1 s to the total.
    TotalAirtimeMoneyBonus += step;
    // Worked out afresh from the whole jump, not added to: 1.22 s in the air gives 0.52 * 10 =
    // 5.2, so 5 coins before the income multiplier. A jump worth a single coin shows no text but
    // still resets the time on landing.
    const int raw = Mathf::SaturatingFloatToInt((AirTime - kAirtimeThreshold) * kAirtimeCoinsPerSecond);
    // Without a wallet the text shows the amount without the income multiplier; the pay is not affected.
    const CoinManager* coins = CoinManager::Instance.Get();
    AirTimeMoneyBonus = static_cast<float>(coins ? coins->GetUpdateCoins(raw) : raw);
    if (AirTimeMoneyBonus >= static_cast<float>(kAirtimeMinShownCoins))
    {
        ShowAirtimeText();
        AirTimeText->SetText(
            "Air time: " + CoinManager::FormatMoney(Mathf::SaturatingFloatToInt(AirTimeMoneyBonus)) +
            " <sprite=0>");
    }
}

void carController::ShowAirtimeText()
{
    engine::Text* text = AirTimeText.Get();
    // Called on each airborne step once the bonus is big enough, so an already visible text
    // returns here and its animation is not restarted.
    if (airtimeTextVisible || !text)
        return;
    airtimeTextVisible = true;
    // A hide still waiting from the last jump has to go first, or its end would switch the text
    // off again during this one.
    airtimeHideTween.Kill();
    engine::Transform& shown = text->GetTransform();
    text->GetGameObject().SetActive(true);
    shown.SetLocalScale(Vector3::One() * kAirtimeHiddenScale);
    text->SetAlpha(0.0f);
    airtimeShowTween.Kill();
    engine::Sequence show = engine::Sequence::Create();
    show.Append(engine::Tweens::Scale(shown, 1.0f, airtimeAnimDuration).SetEase(engine::EaseType::OutBack));
    show.Join(
        engine::UiTweens::Fade(*text, 1.0f, airtimeAnimDuration * 0.5f).SetEase(engine::EaseType::OutQuad));
    // Runs on real time, so a slowed game does not slow the text.
    show.SetUpdate(true);
    airtimeShowTween = show;
}

void carController::HideAirtimeText()
{
    engine::Text* text = AirTimeText.Get();
    if (!airtimeTextVisible || !text)
        return;
    // Cleared at once rather than when the fade ends, so a jump that begins during the hide can
    // bring the text back.
    airtimeTextVisible = false;
    airtimeShowTween.Kill();
    airtimeHideTween.Kill();
    engine::Sequence hide = engine::Sequence::Create();
    hide.AppendInterval(airtimeHideDelay);
    hide.Append(engine::Tweens::Scale(text->GetTransform(), kAirtimeHiddenScale, airtimeAnimDuration)
                    .SetEase(engine::EaseType::InBack));
    hide.Join(engine::UiTweens::Fade(*text, 0.0f, airtimeAnimDuration).SetEase(engine::EaseType::InQuad));
    // The callback holds a reference to the text, not to the car, and checks it, since the text
    // may be gone when the tween ends.
    hide.OnComplete(
        [label = AirTimeText]
        {
            if (engine::Text* done = label.Get())
                done->GetGameObject().SetActive(false);
        });
    hide.SetUpdate(true);
    airtimeHideTween = hide;
}

// ---- Crash --------------------------------------------------------------------------------------------

bool carController::IsCrashImmune() const
{
    // The level itself is included: with crashImmuneCarLevel 5, a level 5 car is immune. Without
    // an upgrade manager no car is.
    const UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    return crashImmuneCarLevel > 0 && upgrades && upgrades->CarLevel() >= crashImmuneCarLevel;
}

bool carController::CrashChecksOff() const
{
    return !crashDetectionEnabled || hasCrashed || IsCrashImmune();
}

void carController::CheckCrash()
{
    if (rb && rb->IsKinematic())
    {
        // A held car reports the jumps of its placement (a pose reset, a centre-of-mass shift) as speed;
        // that is no driving, and a stop after it must not read as a crash once the car is let go.
        lastFrameSpeed = 0.0f;
        return;
    }
    if (CrashChecksOff())
        return;
    // Compares this step's speed with the last one's. With a minimum of 10 and a loss share of
    // 0.5, a drop from 20 to 9 is 0.55 and crashes, while 20 to 12 is 0.4 and does not. A minimum
    // above 0 also keeps the division away from zero.
    const float speed = BodySpeed();
    if (lastFrameSpeed >= crashMinSpeedBefore &&
        (lastFrameSpeed - speed) / lastFrameSpeed >= crashSpeedLossPercent)
        TriggerCrash(lastFrameSpeed - speed, rb ? -rb->Velocity().Normalized() : Vector3::Zero());
    lastFrameSpeed = speed;
}

// The second way to crash, by the force of a hit rather than by lost speed. It tests
// lastFrameSpeed because the body's present velocity may already be changed by the collision.
void carController::OnCollisionEnter(const engine::Collision& collision)
{
    if (CrashChecksOff() || (rb && rb->IsKinematic()))
        return;
    const float impulse = collision.impulse.Magnitude();
    if (impulse >= crashMinImpulse && lastFrameSpeed >= crashMinSpeedBefore)
    {
        // The first contact's normal is preferred; without contacts the direction is against the
        // motion, and without a body it is zero.
        const Vector3 direction = !collision.contacts.empty() ? collision.contacts.front().normal
                                  : rb                        ? -rb->Velocity().Normalized()
                                                              : Vector3::Zero();
        TriggerCrash(impulse, direction);
    }
}

// One impact can satisfy both crash tests; the first to arrive wins and the second returns. The
// force is a speed loss in m/s from CheckCrash but an impulse in N s from OnCollisionEnter, so
// listeners should not compare the two.
void carController::TriggerCrash(float force, const Vector3& direction)
{
    if (hasCrashed)
        return;
    hasCrashed = true;
    if (rb)
        rb->SetIsKinematic(true);
    LastCrashForce = force;
    LastCrashDirection = direction;
    engine::Log::Info("crashed");
    // Raised last, so listeners find the crash values set and the body already held.
    onCrash.Invoke(force, direction);
}

// Prepares the car for another launch. The body stays kinematic after a crash, and MaxTime and the
// airtime totals keep their values, so the caller has to deal with those. Zeroing lastFrameSpeed
// keeps the new run from being compared with the old one's speed.
void carController::ResetCrash()
{
    hasCrashed = false;
    LastCrashForce = 0.0f;
    LastCrashDirection = Vector3::Zero();
    lastFrameSpeed = 0.0f;
    hasRideBaseline_ = false;
    RestoreAuthoredPose();
    // A wait left from the old run would otherwise finish the new one.
    StopRoutine(finishRoutine);
    finishRoutine.Reset();
}

// ---- HUD ----------------------------------------------------------------------------------------------

void carController::OnUpdate()
{
    UpdateTireVisuals();
    UpdateAudio();
    UpdateUI();
}

// Each HUD element is optional and skipped when unset.
void carController::UpdateUI()
{
    const float speed = BodySpeed();
    if (engine::Image* bar = maxTimeFillImage.Get())
        bar->SetFillAmount(Mathf::InverseLerp(maxTimeFillMin, maxTimeFillMax, MaxTime));
    if (engine::Image* bar = speedFillImage.Get())
        bar->SetFillAmount(Mathf::InverseLerp(speedFillMin, speedFillMax, speed));
    if (engine::Text* label = speedText.Get())
        label->SetText(engine::TextFormat::Format(speedTextFormat, speed));
    if (engine::GameObject* needle = maxTimeRotateImage.Get())
    {
        // With values from 0 to 10 mapped to angles from 90 to -90, a MaxTime of 5 puts the needle
        // at 0 degrees.
        const float angle =
            Mathf::LerpUnclamped(maxTimeRotateMin, maxTimeRotateMax,
                                 Mathf::InverseLerp(maxTimeRotateValueMin, maxTimeRotateValueMax, MaxTime));
        needle->GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, angle));
    }
    if (engine::VirtualCamera* camera = fovCamera.Get())
    {
        const float target =
            Mathf::LerpUnclamped(fovMin, fovMax, Mathf::InverseLerp(fovSpeedMin, fovSpeedMax, speed));
        // Moves a share of the remaining gap each frame: at speed 5 a frame of 0.02 s closes a
        // tenth of it. The clamp keeps a long frame from overshooting; 0.3 s would give 1.5 and is
        // cut to 1. A speed of 0 or less jumps straight to the target.
        if (fovLerpSpeed > 0.0f)
            camera->fieldOfView +=
                (target - camera->fieldOfView) * Mathf::Clamp01(Time::DeltaTime() * fovLerpSpeed);
        else
            camera->fieldOfView = target;
    }
    if (engine::GameObject* effect = speedEffectObject.Get())
    {
        // Two limits keep the effect from flickering: with on at 40 and off at 30, a car at 35
        // keeps whatever state it had. This needs the off speed to lie below the on speed.
        if (effect->ActiveSelf() && speed <= speedEffectOffSpeed)
            effect->SetActive(false);
        else if (!effect->ActiveSelf() && speed >= speedEffectOnSpeed)
            effect->SetActive(true);
    }
}

// ---- Helpers ------------------------------------------------------------------------------------------

float carController::BodySpeed() const
{
    // The full length of the velocity, so falling and sliding count as speed for the missions, the
    // finish, the crash test and the HUD.
    return rb ? rb->Velocity().Magnitude() : 0.0f;
}

bool carController::CanDrive()
{
    // Without a game manager the car may not drive, which also rules out the finish and the slope
    // hold.
    const GameManager* manager = GameManager::Instance.Get();
    return manager && manager->CanDrive();
}

}  // namespace game
