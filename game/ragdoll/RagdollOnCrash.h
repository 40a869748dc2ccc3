// RagdollOnCrash: turns the car's crash into the end of the run: swaps the seated rider for a physics
// ragdoll in the same pose, flings it off the car, runs the game in slow motion, eases back and finishes
// the run with the distance and airtime earned so far.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine
{
class GameObject;
class ParticleSystem;
class RigidBody;
class Routine;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class carController;

class RagdollOnCrash : public engine::Component
{
public:
    engine::Ref<engine::GameObject> animatedCharacter;  // the rider seated in the car
    engine::Ref<engine::GameObject> ragdollCharacter;   // the ragdoll copy, inactive until a crash
    engine::Ref<carController> car;                     // whose crash state is reset and airtime paid
    float explosionForce = 50.0f;                       // force passed by the argument-less entry
    float forwardForce = 30.0f;  // velocity change of every bone along the car's forward, half along up (m/s)
    float boneMass = 1.0f;       // mass of each ragdoll body (kg)
    float boneDrag = 0.5f;       // linear drag of each ragdoll body (1/s)
    float boneAngularDrag = 1.0f;   // angular drag of each ragdoll body (1/s)
    float maxBoneVelocity = 15.0f;  // speed limit of each ragdoll body in the first 2 s of game time (m/s)
    engine::Ref<engine::GameObject> ragdollCamera;  // crash camera object, inactive until a crash
    float slowmoTimeScale = 0.3f;                   // game speed during the slow motion (0.05..1)
    float slowmoDuration = 2.0f;                    // full slow motion (s, real time)
    float slowmoFadeOutTime = 0.5f;                 // ease back to normal speed (s, real time)
    bool finishOnCrash = true;                      // finish the run after the slow motion
    float finishDelay = 1.0f;                       // end of the slow motion to the finish (s, real time)
    float delay = 0.0f;                             // crash to the swap (s, game time)
    std::vector<engine::Ref<engine::ParticleSystem>> crashEffects;  // played at the swap
    bool activated = false;                                         // a crash is being handled
    std::vector<engine::Ref<engine::RigidBody>> ragdollBodies;      // found at the swap
    engine::Ref<engine::Transform> ragdollOriginalParent;           // the ragdoll's parent before the swap

    // The crash entry wired to carController::onCrash; force and direction are not used.
    void ActivateRagdoll(float crashForce, engine::Vector3 crashDirection);
    void ActivateRagdoll();
    // Back to the seated rider at normal speed; called whenever the car goes back to the launch pose.
    void ResetRagdoll();
    void SetCharacters(engine::GameObject* animated, engine::GameObject* ragdoll);
    void SetRagdollCamera(engine::GameObject* camera) { ragdollCamera = camera; }
    engine::GameObject* CurrentRagdoll() const { return ragdollCharacter.Get(); }

    static void Reflect(engine::TypeBuilder<RagdollOnCrash>& t);

private:
    engine::Routine DelayedSwap();
    engine::Routine SwapRoutine();
    engine::Routine ClampBoneVelocities();
    engine::Routine SlowMotion();
    void CopyPose(engine::GameObject& from, engine::GameObject& to);
    void FinishRun();
};

}  // namespace game
