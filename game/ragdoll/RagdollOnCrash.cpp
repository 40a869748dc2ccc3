#include "game/ragdoll/RagdollOnCrash.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/run/GameManager.h"
#include "game/run/ProgressTracker.h"
#include "game/vehicle/carController.h"

namespace game
{

namespace
{
constexpr float kNormalPhysicsStep = 0.02f;  // s
}

void RagdollOnCrash::Reflect(engine::TypeBuilder<RagdollOnCrash>& t)
{
    t.Name("game::RagdollOnCrash").Base<engine::Component>();
    t.Field("animatedCharacter", &RagdollOnCrash::animatedCharacter);
    t.Field("ragdollCharacter", &RagdollOnCrash::ragdollCharacter);
    t.Field("car", &RagdollOnCrash::car);
    t.Field("explosionForce", &RagdollOnCrash::explosionForce);
    t.Field("ragdollCamera", &RagdollOnCrash::ragdollCamera);
    t.Field("finishOnCrash", &RagdollOnCrash::finishOnCrash);
    t.Field("finishDelay", &RagdollOnCrash::finishDelay);
    t.Field("delay", &RagdollOnCrash::delay).Tooltip("crash to handling (s, game time)");
    t.Field("activated", &RagdollOnCrash::activated).Hidden();
    t.Method("ActivateRagdoll", [](RagdollOnCrash& self, float force)
             { self.ActivateRagdoll(force, engine::Vector3::Forward()); });
    t.Method("ActivateRagdoll", static_cast<void (RagdollOnCrash::*)()>(&RagdollOnCrash::ActivateRagdoll));
    t.Method("ResetRagdoll", &RagdollOnCrash::ResetRagdoll);
    t.Method("SetRagdollCamera", &RagdollOnCrash::SetRagdollCamera);
}

void RagdollOnCrash::ActivateRagdoll(float /*crashForce*/, engine::Vector3 /*crashDirection*/)
{
    if (activated)
        return;
    activated = true;
    StartRoutine(CrashRoutine());
}

void RagdollOnCrash::ActivateRagdoll()
{
    ActivateRagdoll(explosionForce, engine::Vector3::Forward());
}

engine::Routine RagdollOnCrash::CrashRoutine()
{
    if (delay > 0.0f)
        co_await engine::WaitSeconds{delay};
    if (!finishOnCrash)
        co_return;
    co_await engine::WaitRealSeconds{finishDelay};
    FinishRun();
}

void RagdollOnCrash::FinishRun()
{
    GameManager* manager = GameManager::Instance.Get();
    if (!manager)
        return;
    const ProgressTracker* tracker = ProgressTracker::Instance.Get();
    const int distance = tracker ? engine::Mathf::SaturatingFloatToInt(tracker->Distance()) : 0;
    carController* controller = car.Get();
    const int air =
        controller ? engine::Mathf::SaturatingFloatToInt(controller->TotalAirtimeMoneyBonus) * 10 : 0;
    manager->Finish(distance, air);
    if (controller)
    {
        controller->TotalAirtimeMoneyBonus = 0.0f;
        controller->AirTime = 0.0f;
    }
    engine::Log::Info("RagdollOnCrash: Краш → Финиш (distance={0}, airBonus={1})", distance, air);
}

void RagdollOnCrash::ResetRagdoll()
{
    StopAllRoutines();
    activated = false;
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetPhysicsStep(kNormalPhysicsStep);
    if (engine::GameObject* camera = ragdollCamera.Get())
        camera->SetActive(false);
    if (carController* controller = car.Get())
        controller->ResetCrash();
    engine::Log::Info("RagdollOnCrash: Сброшен");
}

void RagdollOnCrash::SetCharacters(engine::GameObject* animated, engine::GameObject* ragdoll)
{
    if (activated)
        ResetRagdoll();
    animatedCharacter = animated;
    ragdollCharacter = ragdoll;
}

}  // namespace game
