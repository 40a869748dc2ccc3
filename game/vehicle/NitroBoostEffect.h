// NitroBoostEffect: the nitro push on the car: a forward force every physics step for a time, both growing
// with the turbine level, with the exhaust effects switched on meanwhile.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/physics/ForceMode.h"

namespace engine
{
class AudioSource;
class GameObject;
class ParticleSystem;
class RigidBody;
class Routine;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class NitroBoostEffect : public engine::Component
{
public:
    float baseBoostForce = 500.0f;   // force at turbine level 1 (N)
    float baseBoostDuration = 3.0f;  // boost at turbine level 1 (s, game time)
    engine::ForceMode forceMode = engine::ForceMode::Force;
    float forcePerLevel = 50.0f;                                // extra force per turbine level above 1 (N)
    float durationPerLevel = 0.2f;                              // extra boost per turbine level above 1 (s)
    std::vector<engine::Ref<engine::GameObject>> boostEffects;  // switched on during the boost
    std::vector<engine::Ref<engine::ParticleSystem>> boostParticles;  // played during the boost
    engine::Ref<engine::AudioSource> boostAudioSource;                // looped during the boost
    engine::Ref<engine::RigidBody> rb;                                // the car's body, found at creation
    engine::Event<> OnBoostFinished;  // a boost ran out (not raised when stopped)

    bool IsBoosting() const { return isBoosting_; }
    float CurrentBoostForce() const;
    float CurrentBoostDuration() const;
    bool StartBoost();  // false while boosting or without a body
    void StopBoost();   // no event

    static void Reflect(engine::TypeBuilder<NitroBoostEffect>& t);

protected:
    void OnCreate() override;

private:
    engine::Routine Boost();
    void SetEffects(bool on);

    bool isBoosting_ = false;
    engine::RoutineHandle boostRoutine_;
};

}  // namespace game
