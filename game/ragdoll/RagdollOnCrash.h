// RagdollOnCrash: turns the car's crash into the end of the run. For now it finishes the run with the
// distance and airtime earned so far after a short real-time pause; the rider swap to a ragdoll and the
// slow motion come later.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine
{
class GameObject;
class Routine;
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
    engine::Ref<engine::GameObject> ragdollCamera;      // crash camera object, inactive until a crash
    bool finishOnCrash = true;                          // finish the run after the crash
    float finishDelay = 1.0f;                           // crash to finish (s, real time)
    float delay = 0.0f;                                 // crash to the crash handling (s, game time)
    bool activated = false;                             // a crash is being handled

    // The crash entry wired to carController::onCrash; force and direction are not used.
    void ActivateRagdoll(float crashForce, engine::Vector3 crashDirection);
    void ActivateRagdoll();
    // Back to normal speed and an uncrashed car; called whenever the car goes back to the launch pose.
    void ResetRagdoll();
    void SetCharacters(engine::GameObject* animated, engine::GameObject* ragdoll);
    void SetRagdollCamera(engine::GameObject* camera) { ragdollCamera = camera; }
    engine::GameObject* CurrentRagdoll() const { return ragdollCharacter.Get(); }

    static void Reflect(engine::TypeBuilder<RagdollOnCrash>& t);

private:
    engine::Routine CrashRoutine();
    void FinishRun();
};

}  // namespace game
