/*
 * Handles a crash as a chain of routines: activation sets the activated flag, an optional delay
 * passes, SwapRoutine replaces the rider with the posed ragdoll, and then the speed clamp and the
 * slow motion run side by side. SlowMotion brings time back to normal and, with finishOnCrash set,
 * goes on to FinishRun, which hands distance and airtime to the GameManager. ResetRagdoll cuts the
 * chain at whatever point it has reached, undoes the swap and clears the flag, which lets the next
 * crash be handled.
 */
#include "game/ragdoll/RagdollOnCrash.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/run/GameManager.h"
#include "game/run/ProgressTracker.h"
#include "game/vehicle/carController.h"

namespace game
{

namespace
{
constexpr float kNormalPhysicsStep = 0.02f;  // s
constexpr float kClampDuration = 2.0f;       // s of game time
constexpr int kBoneSolverIterations = 15;

// The physics step shrinks with the time scale, so the number of steps per real second stays the
// same: at scale 0.3 the step is 0.006 s, still 50 steps per real second. Changing only the scale
// would make slow motion look jerky.
void SetTimeScaleAndStep(float scale)
{
    engine::Time::SetTimeScale(scale);
    engine::Time::SetPhysicsStep(scale * kNormalPhysicsStep);
}

// Inactive objects included: the ragdoll is still hidden when its pose is copied.
void WalkTree(engine::Transform& root, const std::function<void(engine::Transform&)>& visit)
{
    // Parents are visited before their children. CopyPose relies on this: it sets world poses, and
    // moving a parent later would drag along children already placed.
    visit(root);
    for (engine::Transform* child : root.Children())
        WalkTree(*child, visit);
}
}  // namespace

void RagdollOnCrash::Reflect(engine::TypeBuilder<RagdollOnCrash>& t)
{
    t.Name("game::RagdollOnCrash").Base<engine::Component>();
    t.Field("animatedCharacter", &RagdollOnCrash::animatedCharacter);
    t.Field("ragdollCharacter", &RagdollOnCrash::ragdollCharacter);
    t.Field("car", &RagdollOnCrash::car);
    t.Field("explosionForce", &RagdollOnCrash::explosionForce);
    t.Field("forwardForce", &RagdollOnCrash::forwardForce);
    t.Field("boneMass", &RagdollOnCrash::boneMass);
    t.Field("boneDrag", &RagdollOnCrash::boneDrag);
    t.Field("boneAngularDrag", &RagdollOnCrash::boneAngularDrag);
    t.Field("maxBoneVelocity", &RagdollOnCrash::maxBoneVelocity);
    t.Field("ragdollCamera", &RagdollOnCrash::ragdollCamera);
    t.Field("slowmoTimeScale", &RagdollOnCrash::slowmoTimeScale).Range(0.05f, 1.0f);
    t.Field("slowmoDuration", &RagdollOnCrash::slowmoDuration);
    t.Field("slowmoFadeOutTime", &RagdollOnCrash::slowmoFadeOutTime);
    t.Field("finishOnCrash", &RagdollOnCrash::finishOnCrash);
    t.Field("finishDelay", &RagdollOnCrash::finishDelay);
    t.Field("delay", &RagdollOnCrash::delay);
    t.Field("crashEffects", &RagdollOnCrash::crashEffects);
    t.Field("activated", &RagdollOnCrash::activated).Hidden();
    // Both entries are published under one name: the lambda supplies the direction for callers
    // that pass only a force, and the cast below picks the overload without arguments.
    t.Method("ActivateRagdoll", [](RagdollOnCrash& self, float force)
             { self.ActivateRagdoll(force, engine::Vector3::Forward()); });
    t.Method("ActivateRagdoll", static_cast<void (RagdollOnCrash::*)()>(&RagdollOnCrash::ActivateRagdoll));
    t.Method("ResetRagdoll", &RagdollOnCrash::ResetRagdoll);
    t.Method("SetRagdollCamera", &RagdollOnCrash::SetRagdollCamera);
}

void RagdollOnCrash::ActivateRagdoll(float /*crashForce*/, engine::Vector3 /*crashDirection*/)
{
    // Further crash events are ignored until ResetRagdoll clears the flag. It is set before a
    // routine starts, so a second hit during the delay is ignored too.
    if (activated)
        return;
    activated = true;
    if (delay > 0.0f)
        StartRoutine(DelayedSwap());
    else
        StartRoutine(SwapRoutine());
}

void RagdollOnCrash::ActivateRagdoll()
{
    ActivateRagdoll(explosionForce, engine::Vector3::Forward());
}

engine::Routine RagdollOnCrash::DelayedSwap()
{
    co_await engine::WaitSeconds{delay};
    StartRoutine(SwapRoutine());
}

engine::Routine RagdollOnCrash::SwapRoutine()
{
    engine::GameObject* animated = animatedCharacter.Get();
    engine::GameObject* ragdoll = ragdollCharacter.Get();
    if (!animated || !ragdoll)
    {
        // A skin without its pair must not leave the run hanging: the crash still slows and pays.
        engine::Log::Error("RagdollOnCrash: animatedCharacter или ragdollCharacter не назначен!");
        StartRoutine(SlowMotion());
        co_return;
    }
    engine::Transform& ragdollRoot = ragdoll->GetTransform();
    // The root is placed explicitly because CopyPose matches by name, and the two roots may be
    // named differently.
    ragdollRoot.SetPositionAndRotation(animated->GetTransform().Position(),
                                       animated->GetTransform().Rotation());
    CopyPose(*animated, *ragdoll);
    // The parent must be saved before SetParent replaces it, as ResetRagdoll puts the ragdoll back
    // there. The ragdoll then becomes a sibling of this object, keeping its world pose, so it does
    // not ride along with this object's transform.
    ragdollOriginalParent = ragdollRoot.Parent();
    ragdollRoot.SetParent(GetTransform().Parent(), true);
    animated->SetActive(false);
    ragdoll->SetActive(true);

    // Rebuilt at each swap, since SetCharacters may have brought in another ragdoll with other
    // bodies.
    ragdollBodies.clear();
    for (engine::RigidBody* body : ragdoll->GetComponentsInChildren<engine::RigidBody>(true))
    {
        // Continuous detection keeps fast bones from passing through thin colliders between two
        // steps, and interpolation smooths the drawn motion between them.
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
        body->SetInterpolation(engine::RigidBodyInterpolation::Interpolate);
        body->SetMass(boneMass);
        body->SetDrag(boneDrag);
        body->SetAngularDrag(boneAngularDrag);
        body->SetSolverIterations(kBoneSolverIterations);
        body->SetSolverVelocityIterations(kBoneSolverIterations);
        // Motion left from an earlier crash would otherwise add to the push below.
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
        ragdollBodies.emplace_back(body);
    }

    // The bodies were only just activated and set up; one physics step passes before they are
    // pushed.
    co_await engine::WaitPhysicsStep{};

    if (forwardForce > 0.0f)
    {
        const engine::Transform& self = GetTransform();
        // With forwardForce 30 this is 30 m/s forward and 15 m/s up, about 33.5 m/s in total.
        // VelocityChange ignores mass, so all bones leave at the same speed and the body is not
        // torn apart. ClampBoneVelocities then holds them to maxBoneVelocity.
        const engine::Vector3 push = self.Forward() * forwardForce + self.Up() * (forwardForce * 0.5f);
        for (const auto& body : ragdollBodies)
            if (engine::RigidBody* b = body.Get())
                b->AddForce(push, engine::ForceMode::VelocityChange);
    }
    engine::Log::Info("RagdollOnCrash: Рагдолл активирован! Кости: {0}",
                      static_cast<int>(ragdollBodies.size()));
    // Switched on only after the ragdoll is in place, so a camera that looks for its target when
    // enabled finds it posed and active.
    if (engine::GameObject* camera = ragdollCamera.Get())
        camera->SetActive(true);
    for (const auto& effect : crashEffects)
        if (engine::ParticleSystem* particles = effect.Get())
        {
            particles->GetGameObject().SetActive(true);
            particles->Play();
        }
    StartRoutine(ClampBoneVelocities());
    StartRoutine(SlowMotion());
}

void RagdollOnCrash::CopyPose(engine::GameObject& from, engine::GameObject& to)
{
    std::unordered_map<std::string, engine::Transform*> byName;
    WalkTree(from.GetTransform(),
             [&](engine::Transform& t) { byName[t.GetGameObject().Name()] = &t; });  // later duplicates win
    WalkTree(to.GetTransform(),
             [&](engine::Transform& t)
             {
                 // A bone without a namesake keeps its local pose under its parent, which has
                 // already been placed.
                 const auto found = byName.find(t.GetGameObject().Name());
                 if (found != byName.end())
                     t.SetPositionAndRotation(found->second->Position(), found->second->Rotation());
             });
}

engine::Routine RagdollOnCrash::ClampBoneVelocities()
{
    // Counted in game time, so slow motion stretches it: 2 real seconds at scale 0.3 use up only
    // 0.6 s of the 2 s limit.
    for (float elapsed = 0.0f; elapsed < kClampDuration;)
    {
        for (const auto& body : ragdollBodies)
            if (engine::RigidBody* b = body.Get())
            {
                const engine::Vector3 velocity = b->Velocity();
                // Only the length is cut and the direction stays: with a limit of 15, a bone at 20
                // m/s goes on at 15 m/s the same way.
                if (velocity.Magnitude() > maxBoneVelocity)
                    b->SetVelocity(velocity.Normalized() * maxBoneVelocity);
            }
        co_await engine::WaitPhysicsStep{};
        elapsed += engine::Time::PhysicsStep();
    }
}

engine::Routine RagdollOnCrash::SlowMotion()
{
    SetTimeScaleAndStep(slowmoTimeScale);
    // Waits in real time, because the scale set above would stretch a game-time wait: 2 s at 0.3
    // would last about 6.7 s.
    co_await engine::WaitRealSeconds{slowmoDuration};
    // Read back rather than taken from slowmoTimeScale, so the ease starts without a jump from
    // whatever scale is in force now.
    const float from = engine::Time::TimeScale();
    for (float elapsed = 0.0f; elapsed < slowmoFadeOutTime;)
    {
        co_await engine::WaitFrame{};
        elapsed += engine::Time::UnscaledDeltaTime();
        // Linear in real time: from 0.3, halfway through the fade, the scale is 0.3 + 0.7 * 0.5 =
        // 0.65.
        SetTimeScaleAndStep(from + (1.0f - from) * engine::Mathf::Clamp01(elapsed / slowmoFadeOutTime));
    }
    // Also covers a fade time of 0, when the loop, and with it the division, is skipped.
    SetTimeScaleAndStep(1.0f);
    if (!finishOnCrash)
        co_return;
    co_await engine::WaitRealSeconds{finishDelay};
    // Set once more in case the scale was changed during the wait, so the run finishes at normal
    // speed.
    SetTimeScaleAndStep(1.0f);
    FinishRun();
}

void RagdollOnCrash::FinishRun()
{
    GameManager* manager = GameManager::Instance.Get();
    // Like the stop route: a car rolling on after a finish must not crash over the pending payout.
    if (!manager || !manager->CanDrive())
        return;
    const ProgressTracker* tracker = ProgressTracker::Instance.Get();
    const int distance = tracker ? engine::Mathf::SaturatingFloatToInt(tracker->Distance()) : 0;
    carController* controller = car.Get();
    // Converted to a whole number before the multiplication, so the bonus is in steps of ten: 12
    // becomes 120.
    const int air =
        controller ? engine::Mathf::SaturatingFloatToInt(controller->TotalAirtimeMoneyBonus) * 10 : 0;
    manager->Finish(distance, air);
    if (controller)
    {
        // Cleared once handed over, so a later finish does not count the same airtime again.
        controller->TotalAirtimeMoneyBonus = 0.0f;
        controller->AirTime = 0.0f;
    }
    engine::Log::Info("RagdollOnCrash: Краш → Финиш (distance={0}, airBonus={1})", distance, air);
}

void RagdollOnCrash::ResetRagdoll()
{
    // Must come first: a SlowMotion still running would change the time scale again after the
    // reset, or finish the run that follows.
    StopAllRoutines();
    activated = false;
    // The stopped routine may have left the game at slow speed, and nothing else in this class
    // would bring it back.
    SetTimeScaleAndStep(1.0f);
    if (engine::GameObject* camera = ragdollCamera.Get())
        camera->SetActive(false);
    if (engine::GameObject* ragdoll = ragdollCharacter.Get())
    {
        ragdoll->SetActive(false);
        // Null before the first swap or when the ragdoll had no parent; it then stays where it is
        // in the hierarchy.
        if (engine::Transform* parent = ragdollOriginalParent.Get())
            ragdoll->GetTransform().SetParent(parent, false);
    }
    if (engine::GameObject* animated = animatedCharacter.Get())
        animated->SetActive(true);
    if (carController* controller = car.Get())
        controller->ResetCrash();
    engine::Log::Info("RagdollOnCrash: Сброшен");
}

void RagdollOnCrash::SetCharacters(engine::GameObject* animated, engine::GameObject* ragdoll)
{
    // The reset has to see the old pair, so that the old ragdoll is hidden and the old rider shown
    // before both references are replaced.
    if (activated)
        ResetRagdoll();
    animatedCharacter = animated;
    ragdollCharacter = ragdoll;
}

}  // namespace game
