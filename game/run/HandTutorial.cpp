/*
 * Plays the pull gesture as one coroutine that moves both hand sprites together and swaps which
 * one is visible. Listeners added at start tie it to the run controller: entering the slingshot
 * state starts the gesture, while entering driving, menu or finish stops it. The coroutine also
 * polls the slingshot on each frame it runs and ends once a drag begins, staying off until the
 * next Show.
 */
#include "game/run/HandTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/run/GameManager.h"
#include "game/run/Slingshot.h"

namespace game
{

using engine::Ref;
using engine::Routine;
using engine::Vector3;

void HandTutorial::Reflect(engine::TypeBuilder<HandTutorial>& t)
{
    t.Name("game::HandTutorial").Base<engine::Component>();
    t.Field("handOpen", &HandTutorial::handOpen);
    t.Field("handGrab", &HandTutorial::handGrab);
    t.Field("startPoint", &HandTutorial::startPoint);
    t.Field("endPoint", &HandTutorial::endPoint);
    t.Field("grabDelay", &HandTutorial::grabDelay);
    t.Field("pullDuration", &HandTutorial::pullDuration);
    t.Field("endPause", &HandTutorial::endPause);
    t.Field("loop", &HandTutorial::loop);
    t.Field("slingshot", &HandTutorial::slingshot);
    t.Method("Show", &HandTutorial::Show);
    t.Method("Hide", &HandTutorial::Hide);
}

void HandTutorial::OnStart()
{
    // Runs before the manager check, so the hands are hidden even in a scene without a manager.
    Hide();
    GameManager* manager = GameManager::Instance.Get();
    if (!manager)
        return;
    // Kept so OnDestroy removes the ids from the object that issued them, even if Instance has
    // changed by then.
    subscribed_ = manager;
    slingshotEnter_ = manager->onSlingshotEnter.AddListener([this] { Show(); });
    drivingEnter_ = manager->onDrivingEnter.AddListener([this] { Hide(); });
    menuEnter_ = manager->onMenuEnter.AddListener([this] { Hide(); });
    finishEnter_ = manager->onFinishEnter.AddListener([this] { Hide(); });
}

void HandTutorial::OnDestroy()
{
    if (GameManager* manager = subscribed_.Get())
    {
        manager->onSlingshotEnter.RemoveListener(slingshotEnter_);
        manager->onDrivingEnter.RemoveListener(drivingEnter_);
        manager->onMenuEnter.RemoveListener(menuEnter_);
        manager->onFinishEnter.RemoveListener(finishEnter_);
    }
    subscribed_.Reset();
}

void HandTutorial::Show()
{
    // Stopping the old run first keeps two coroutines from moving the same hands.
    StopRoutine(animation_);
    animation_ = StartRoutine(TutorialRoutine());
}

void HandTutorial::Hide()
{
    StopRoutine(animation_);
    HideHands();
}

void HandTutorial::HideHands()
{
    if (handOpen)
        handOpen->SetActive(false);
    if (handGrab)
        handGrab->SetActive(false);
}

bool HandTutorial::PlayerStartedPulling() const
{
    const Slingshot* s = slingshot.Get();
    return s && s->isDragging;
}

void HandTutorial::SetHandPosition(const Vector3& position)
{
    if (handOpen)
        handOpen->GetTransform().SetPosition(position);
    if (handGrab)
        handGrab->GetTransform().SetPosition(position);
}

Routine HandTutorial::TutorialRoutine()
{
    // The body runs at least once, so with loop off the gesture still plays one full pass.
    do
    {
        if (startPoint)
            SetHandPosition(startPoint->Position());
        if (handOpen)
            handOpen->SetActive(true);
        if (handGrab)
            handGrab->SetActive(false);

        for (float waited = 0.0f; waited < grabDelay; waited += engine::Time::DeltaTime())
        {
            if (PlayerStartedPulling())
            {
                HideHands();
                co_return;
            }
            co_await engine::WaitFrame{};
        }

        if (handOpen)
            handOpen->SetActive(false);
        if (handGrab)
            handGrab->SetActive(true);
        // Both ends are read once per pull. Without a startPoint the pull begins at this object's
        // own position; without an endPoint the hand stays in place.
        const Vector3 from = startPoint ? startPoint->Position() : GetTransform().Position();
        const Vector3 to = endPoint ? endPoint->Position() : from;

        for (float elapsed = 0.0f; elapsed < pullDuration;)
        {
            if (PlayerStartedPulling())
            {
                HideHands();
                co_return;
            }
            elapsed += engine::Time::DeltaTime();
            float t = engine::Mathf::Clamp01(elapsed / pullDuration);
            // Smoothstep eases both ends of the pull: 0.2 s into 0.8 s gives t = 0.25, which
            // becomes 0.0625 * 2.5 = 0.156.
            t = t * t * (3.0f - 2.0f * t);
            SetHandPosition(Vector3::Lerp(from, to, t));
            co_await engine::WaitFrame{};
        }

        // Needed when pullDuration is zero, since the loop above then never places the hand.
        SetHandPosition(to);
        for (float waited = 0.0f; waited < endPause; waited += engine::Time::DeltaTime())
        {
            if (PlayerStartedPulling())
            {
                HideHands();
                co_return;
            }
            co_await engine::WaitFrame{};
        }
    } while (loop);
    HideHands();
}

}  // namespace game
