/*
 * Reduces trigger contacts and the grounded flag to one surface state for the car and plays the
 * particles, trails, sounds, forces and drag configured for it. Trigger enter and exit count
 * overlapping zones per kind, GetGroundState picks the one that wins, and SetState runs the old
 * state's exit effects before the new state's enter effects. OnPhysicsStep then switches the
 * continuous effects on and off with speed. Impacts are handled apart from the state, with their
 * own filters and cooldown. OnCreate must fill the config map before anything looks up a state.
 */
#include "game/surfaces/CarEffectsManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/haptics/VibrationManager.h"
#include "game/missions/MissionSystem.h"
#include "game/surfaces/MudTireTracker.h"

namespace game
{

namespace
{
constexpr float kRampReportInterval = 3.0f;  // s of game time
// Compared with a squared speed, so the limit is a speed of 0.1 (0.1 * 0.1 = 0.01).
constexpr float kMinSqrSpeedForForce = 0.01f;

bool InMask(int32_t mask, int layer)
{
    // Mask 8 contains layer 3, as 8 >> 3 is 1. The layer must lie between 0 and 31, because a
    // shift by the full width or more is undefined. The cast keeps the top bit from being treated
    // as a sign.
    return (static_cast<uint32_t>(mask) >> layer) & 1u;
}

void PlayOneShot(const std::vector<engine::Ref<engine::ParticleSystem>>& particles)
{
    for (const auto& ref : particles)
        if (engine::ParticleSystem* particle = ref.Get())
        {
            particle->GetGameObject().SetActive(true);
            // Stopped and cleared first, so a burst that is still running starts over instead of
            // carrying on.
            particle->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
            particle->Clear(true);
            particle->Play();
        }
}
}  // namespace

void CarEffectsManager::Reflect(engine::TypeBuilder<CarEffectsManager>& t)
{
    t.Name("game::CarEffectsManager").Base<engine::Component>();
    t.Field("currentState", &CarEffectsManager::currentState);
    t.Field("stateEffects", &CarEffectsManager::stateEffects);
    t.Field("collisionEffects", &CarEffectsManager::collisionEffects);
    t.Field("waterLayer", &CarEffectsManager::waterLayer);
    t.Field("mudLayer", &CarEffectsManager::mudLayer);
    t.Field("rampLayer", &CarEffectsManager::rampLayer);
    t.Field("collisionLayer", &CarEffectsManager::collisionLayer);
    t.Field("collisionMinForce", &CarEffectsManager::collisionMinForce);
    t.Field("collisionCooldown", &CarEffectsManager::collisionCooldown);
    t.Field("carRigidbody", &CarEffectsManager::carRigidbody);
    t.Field("oneShotAudioSource", &CarEffectsManager::oneShotAudioSource);
    t.Field("continuousAudioSource", &CarEffectsManager::continuousAudioSource);
    t.Field("mudTireTracker", &CarEffectsManager::mudTireTracker);
}

void CarEffectsManager::OnCreate()
{
    // The map holds copies, so changes made to stateEffects after this point have no effect on the
    // running component.
    for (const StateEffectsConfig& config : stateEffects)
        stateConfigMap.emplace(config.state, config);  // a later entry of the same state is ignored
}

void CarEffectsManager::OnStart()
{
    // Exit effects and ResetState restore this value, so it has to be read before any state
    // overrides the drag.
    if (engine::RigidBody* body = carRigidbody.Get())
        defaultDrag = body->Drag();
    // Silences every configured state first, so that effects left running in the scene do not play
    // for a surface the car is not on.
    for (const auto& [state, config] : stateConfigMap)
        PauseContinuousEffects(config);
}

const StateEffectsConfig* CarEffectsManager::ConfigFor(SurfaceState state) const
{
    const auto found = stateConfigMap.find(state);
    return found == stateConfigMap.end() ? nullptr : &found->second;
}

// Fixed priority: water, mud, ramp, then road. With one water and two mud zones the state is
// Water, and once the water is left it becomes Mud.
SurfaceState CarEffectsManager::GetGroundState() const
{
    if (waterTriggerCount > 0)
        return SurfaceState::Water;
    if (mudTriggerCount > 0)
        return SurfaceState::Mud;
    if (rampTriggerCount > 0)
        return SurfaceState::Ramp;
    return SurfaceState::Road;
}

void CarEffectsManager::SetGrounded(bool grounded)
{
    // Only a change of the flag acts, so the same value may be passed again without effect. On
    // landing, the state comes from the zones counted so far.
    const bool was = isGrounded;
    isGrounded = grounded;
    if (was && !grounded)
        SetState(SurfaceState::Air);
    else if (!was && grounded)
        SetState(GetGroundState());
}

void CarEffectsManager::OnTriggerEnter(engine::Collider& other)
{
    const int layer = other.GetGameObject().Layer();
    if (InMask(waterLayer, layer))
    {
        // Counted in the air as well, although the state then stays as it is; SetGrounded needs
        // the right counts when the car lands.
        ++waterTriggerCount;
        if (isGrounded)
            SetState(SurfaceState::Water);
    }
    else if (InMask(mudLayer, layer))
    {
        ++mudTriggerCount;
        if (isGrounded)
            SetState(waterTriggerCount > 0 ? SurfaceState::Water : SurfaceState::Mud);
    }
    else if (InMask(rampLayer, layer))
    {
        ++rampTriggerCount;
        if (isGrounded)
            SetState(GetGroundState());
    }
}

void CarEffectsManager::OnTriggerExit(engine::Collider& other)
{
    const int layer = other.GetGameObject().Layer();
    // The masks are tested in the same order as in OnTriggerEnter. A layer present in two masks
    // must raise and lower the same counter, or one of them would never return to zero.
    int* count = nullptr;
    if (InMask(waterLayer, layer))
        count = &waterTriggerCount;
    else if (InMask(mudLayer, layer))
        count = &mudTriggerCount;
    else if (InMask(rampLayer, layer))
        count = &rampTriggerCount;
    if (!count)
        return;
    // Leaving one of two zones goes from 2 to 1 and keeps the state; going from 1 to 0 evaluates
    // it again. The count stops at zero, so an exit that arrives after ResetState cannot make it
    // negative.
    const int before = *count;
    *count = before - 1 < 0 ? 0 : before - 1;
    // Still inside another zone of the same kind: nothing changes.
    if (isGrounded && before <= 1)
        SetState(GetGroundState());
}

void CarEffectsManager::SetState(SurfaceState state)
{
    // Entering the current state again replays nothing: no burst, no sound, no force and no event.
    if (state == currentState)
        return;
    const SurfaceState old = currentState;
    if (const StateEffectsConfig* config = ConfigFor(old))
    {
        // Must come before the enter effects: leaving restores the default drag, which would
        // otherwise wipe out the drag the new state has just set.
        PlayExitEffects(*config);
        PauseContinuousEffects(*config);
        continuousEffectsActive = false;
    }
    currentState = state;
    if (const StateEffectsConfig* config = ConfigFor(state))
    {
        PlayEnterEffects(*config);
        StartContinuousEffects(*config);
    }
    OnStateChanged.Invoke(old, state);
    engine::Log::Info("CarEffects: {0} → {1}", SurfaceStateName(old), SurfaceStateName(state));
}

void CarEffectsManager::PlayEnterEffects(const StateEffectsConfig& config)
{
    // The timer is lowered in OnPhysicsStep and must fall below zero before the next report. After
    // a report at 0 s, a ramp at 2 s still finds 1.0 left and is not reported, while one at 3.5 s
    // finds -0.5 and is. The other enter effects play either way.
    if (config.state == SurfaceState::Ramp && lastMissionCall < 0.0f)
    {
        MissionSystem::ReportProgress("RampJump", 1);
        lastMissionCall = kRampReportInterval;
    }
    PlayOneShot(config.enterParticles);
    engine::AudioSource* source = oneShotAudioSource.Get();
    if (config.enterSound && source)
    {
        source->pitch = config.enterPitch;
        source->PlayOneShot(config.enterSound, config.enterVolume);
        // Tied to the sound: a state without an enter sound, or a car without the audio source,
        // gives no vibration either.
        if (VibrationManager* haptics = VibrationManager::Instance.Get())
            haptics->PlaySelection();
    }
    if (config.enterForce != 0.0f)
        ApplyForceAlongVelocity(config.enterForce, engine::ForceMode::Impulse);
    // Zero or less means the state leaves the drag alone, so an override cannot be used to set the
    // drag to zero.
    if (config.dragOverride > 0.0f)
        if (engine::RigidBody* body = carRigidbody.Get())
            body->SetDrag(config.dragOverride);
}

void CarEffectsManager::PlayExitEffects(const StateEffectsConfig& config)
{
    PlayOneShot(config.exitParticles);
    engine::AudioSource* source = oneShotAudioSource.Get();
    if (config.exitSound && source)
    {
        source->pitch = config.exitPitch;
        source->PlayOneShot(config.exitSound, config.exitVolume);
    }
    if (config.exitForce != 0.0f)
        ApplyForceAlongVelocity(config.exitForce, engine::ForceMode::Impulse);
    // Same condition as on entering, so only a state that changed the drag puts it back.
    if (config.dragOverride > 0.0f)
        if (engine::RigidBody* body = carRigidbody.Get())
            body->SetDrag(defaultDrag);
}

void CarEffectsManager::StartContinuousEffects(const StateEffectsConfig& config)
{
    // Too slow for now: OnPhysicsStep starts the effects once the car reaches the required speed.
    if (config.minSpeedForEffects > 0.0f && Speed() < config.minSpeedForEffects)
        return;
    // Played as well as marked: a state marked active without playing would never start them.
    continuousEffectsActive = true;
    ResumeContinuousEffects(config);
}

void CarEffectsManager::ResumeContinuousEffects(const StateEffectsConfig& config)
{
    for (const auto& ref : config.continuousParticles)
        if (engine::ParticleSystem* particle = ref.Get())
        {
            particle->GetGameObject().SetActive(true);
            particle->Play();
        }
    for (const auto& ref : config.continuousTrails)
        if (engine::TrailRenderer* trail = ref.Get())
            trail->emitting = true;
    engine::AudioSource* source = continuousAudioSource.Get();
    if (config.continuousSound && source)
    {
        // The source is shared by the states, so this clip replaces whatever was assigned, and
        // PauseContinuousEffects later recognises its own loop by it.
        source->clip = config.continuousSound;
        source->volume = config.continuousVolume;
        source->pitch = config.continuousPitch;
        source->loop = true;
        source->Play();
    }
}

void CarEffectsManager::PauseContinuousEffects(const StateEffectsConfig& config)
{
    for (const auto& ref : config.continuousParticles)
        if (engine::ParticleSystem* particle = ref.Get())
            particle->Stop();
    for (const auto& ref : config.continuousTrails)
        if (engine::TrailRenderer* trail = ref.Get())
            trail->emitting = false;
    engine::AudioSource* source = continuousAudioSource.Get();
    // Only its own loop: another state's sound on the shared source is left alone.
    if (source && config.continuousSound && source->IsPlaying() && source->clip == config.continuousSound)
    {
        source->Stop();
        source->clip.reset();
    }
}

float CarEffectsManager::Speed() const
{
    const engine::RigidBody* body = carRigidbody.Get();
    return body ? body->Velocity().Magnitude() : 0.0f;
}

void CarEffectsManager::ApplyForceAlongVelocity(float force, engine::ForceMode mode)
{
    engine::RigidBody* body = carRigidbody.Get();
    if (!body)
        return;
    const engine::Vector3 velocity = body->Velocity();
    // A car that is almost standing still has no meaningful direction of travel, so it gets no
    // push.
    if (velocity.SqrMagnitude() < kMinSqrSpeedForForce)
        return;
    // A positive force speeds the car up along its path, and a negative one slows it down.
    body->AddForce(velocity.Normalized() * force, mode);
}

void CarEffectsManager::OnPhysicsStep()
{
    // Lowered before the early return, so the report timer also runs in states without a config.
    lastMissionCall -= engine::Time::PhysicsStep();
    const StateEffectsConfig* config = ConfigFor(currentState);
    if (!carRigidbody || !config)
        return;
    // With a minimum of 5, the effects run at 5.0 and pause at 4.9. A minimum of zero or less
    // keeps them on at any speed.
    if (config->minSpeedForEffects <= 0.0f || Speed() >= config->minSpeedForEffects)
    {
        // The flag limits the restart to the moment the speed is reached; without it, Play would
        // be called on the particles and the loop in every step. The force below is meant for each
        // step and stays outside this test.
        if (!continuousEffectsActive)
        {
            continuousEffectsActive = true;
            ResumeContinuousEffects(*config);
        }
        if (config->continuousForce != 0.0f)
            ApplyForceAlongVelocity(config->continuousForce, engine::ForceMode::Force);
    }
    else if (continuousEffectsActive)
    {
        continuousEffectsActive = false;
        PauseContinuousEffects(*config);
    }
}

void CarEffectsManager::OnCollisionEnter(const engine::Collision& collision)
{
    if (collisionEffects.IsEmpty())
        return;
    const float now = engine::Time::TimeSinceStart();
    // With a cooldown of 0.5, after an effect at 10.0 s a hit at 10.3 s is dropped and one at 10.6
    // s plays.
    if (now - lastCollisionTime < collisionCooldown)
        return;
    if (!InMask(collisionLayer, collision.layer))
        return;
    if (collision.relativeVelocity.Magnitude() < collisionMinForce)
        return;
    if (collision.contacts.empty())
        return;  // nowhere to place the effect
    // Stamped only after all the filters have passed, so a weak hit or one on another layer does
    // not use up the cooldown.
    lastCollisionTime = now;
    const engine::Vector3 point = collision.contacts.front().point;
    for (const auto& ref : collisionEffects.particles)
        if (engine::ParticleSystem* particle = ref.Get())
        {
            // The same particle systems are moved to each new impact, so a burst still playing at
            // the last point is cut off.
            particle->GetTransform().SetPosition(point);
            particle->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
            particle->Clear(true);
            particle->Play();
        }
    if (engine::AudioSource* source = oneShotAudioSource.Get(); source && collisionEffects.sound)
    {
        source->pitch = collisionEffects.pitch;
        source->PlayOneShot(collisionEffects.sound, collisionEffects.volume);
    }
}

// Goes back to Road without SetState, so no exit effects play and OnStateChanged is not raised;
// the drag and the continuous effects are therefore restored by hand.
void CarEffectsManager::ResetState()
{
    if (const StateEffectsConfig* config = ConfigFor(currentState))
        PauseContinuousEffects(*config);
    continuousEffectsActive = false;
    // Stops whatever the source is playing, while PauseContinuousEffects stops only the clip of
    // its own state.
    if (engine::AudioSource* source = continuousAudioSource.Get())
    {
        source->Stop();
        source->clip.reset();
    }
    if (engine::RigidBody* body = carRigidbody.Get())
        body->SetDrag(defaultDrag);
    if (MudTireTracker* tracker = mudTireTracker.Get())
        tracker->ClearAllTracks();
    waterTriggerCount = 0;
    mudTriggerCount = 0;
    rampTriggerCount = 0;
    currentState = SurfaceState::Road;
}

}  // namespace game
