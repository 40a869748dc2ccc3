/*
 * Runs one boost at a time as a coroutine. StartBoost launches Boost, which sets isBoosting_,
 * turns the effects on, pushes the body on each physics step, then undoes both and raises
 * OnBoostFinished. StopBoost cancels that routine and does the same clean-up itself, because a
 * cancelled routine does not reach its own last lines.
 */
#include "game/vehicle/NitroBoostEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/upgrades/UpgradeManager.h"

namespace game
{

namespace
{
// With no upgrade manager this is 0, so the boost falls back to its base force and duration.
int LevelsAboveFirst()
{
    const UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    return upgrades ? upgrades->TurbineLevel() - 1 : 0;
}
}  // namespace

void NitroBoostEffect::Reflect(engine::TypeBuilder<NitroBoostEffect>& t)
{
    t.Name("game::NitroBoostEffect").Base<engine::Component>();
    t.Field("baseBoostForce", &NitroBoostEffect::baseBoostForce);
    t.Field("baseBoostDuration", &NitroBoostEffect::baseBoostDuration);
    t.Field("forceMode", &NitroBoostEffect::forceMode);
    t.Field("forcePerLevel", &NitroBoostEffect::forcePerLevel);
    t.Field("durationPerLevel", &NitroBoostEffect::durationPerLevel);
    t.Field("boostEffects", &NitroBoostEffect::boostEffects);
    t.Field("boostParticles", &NitroBoostEffect::boostParticles);
    t.Field("boostAudioSource", &NitroBoostEffect::boostAudioSource);
}

void NitroBoostEffect::OnCreate()
{
    rb = GetGameObject().GetComponentInChildren<engine::RigidBody>(true);
}

// With the default values, turbine level 4 gives 500 + 3 * 50 = 650.
float NitroBoostEffect::CurrentBoostForce() const
{
    return baseBoostForce + static_cast<float>(LevelsAboveFirst()) * forcePerLevel;
}

// With the default values, turbine level 4 gives 3.0 + 3 * 0.2 = 3.6 s.
float NitroBoostEffect::CurrentBoostDuration() const
{
    return baseBoostDuration + static_cast<float>(LevelsAboveFirst()) * durationPerLevel;
}

bool NitroBoostEffect::StartBoost()
{
    if (isBoosting_ || !rb)
        return false;
    boostRoutine_ = StartRoutine(Boost());
    return true;
}

engine::Routine NitroBoostEffect::Boost()
{
    isBoosting_ = true;
    SetEffects(true);
    // Both values are read once, so an upgrade bought during a boost counts from the next one.
    const float duration = CurrentBoostDuration();
    const float force = CurrentBoostForce();
    // The first push comes at the press and lands in the next step; elapsed runs on physics steps, so a
    // slowed game boosts for the same game time.
    for (float elapsed = 0.0f; elapsed < duration;)
    {
        // The body is looked up again after each wait, as it may be gone by then; the boost still
        // runs out its time. The direction is also fresh, so the push follows a turning car.
        if (engine::RigidBody* body = rb.Get())
            body->AddForce(GetTransform().Forward() * force, forceMode);
        elapsed += engine::Time::PhysicsStep();
        co_await engine::WaitPhysicsStep{};
    }
    SetEffects(false);
    // Cleared before the event, so a listener may start the next boost at once.
    isBoosting_ = false;
    OnBoostFinished.Invoke();
}

void NitroBoostEffect::StopBoost()
{
    StopRoutine(boostRoutine_);
    isBoosting_ = false;
    SetEffects(false);
}

void NitroBoostEffect::SetEffects(bool on)
{
    for (const auto& ref : boostEffects)
        if (engine::GameObject* effect = ref.Get())
            effect->SetActive(on);
    for (const auto& ref : boostParticles)
        if (engine::ParticleSystem* particles = ref.Get())
        {
            if (on)
            {
                // The object is switched on here but stays active after the boost, when just the
                // playback stops.
                particles->GetGameObject().SetActive(true);
                particles->Play();
            }
            else
                particles->Stop();
        }
    if (engine::AudioSource* source = boostAudioSource.Get())
    {
        if (on)
        {
            source->loop = true;
            source->Play();
        }
        else
            source->Stop();
    }
}

}  // namespace game
