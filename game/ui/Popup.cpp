/*
 * Runs a popup through closed, opening, open and closing, tracked by two flags. The Open and Close
 * overloads check the flags and hand over to Play, which builds a tween sequence; its completion
 * calls Finish, which settles the flags and runs the stored callback. The object is activated
 * before opening starts and deactivated only once closing has ended.
 */
#include "game/ui/Popup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game
{

void Popup::Reflect(engine::TypeBuilder<Popup>& t)
{
    t.Name("game::Popup").Base<engine::Component>();
    t.Field("target", &Popup::target).Tooltip("scaled panel; default this object's");
    t.Field("shadow", &Popup::shadow);
    t.Field("canvasGroup", &Popup::canvasGroup).Tooltip("default this object's");
    t.Field("onEnablePopup", &Popup::onEnablePopup);
    t.Field("onDisablePopup", &Popup::onDisablePopup);
    t.Field("openSettings", &Popup::openSettings);
    t.Field("closeSettings", &Popup::closeSettings);
    t.Field("useUnscaledTime", &Popup::useUnscaledTime).Tooltip("animate on real time");
    t.Method("Open", static_cast<void (Popup::*)()>(&Popup::Open));
    t.Method("Close", static_cast<void (Popup::*)()>(&Popup::Close));
}

void Popup::OnCreate()
{
    if (!target)
        target = GetGameObject().GetComponent<engine::RectTransform>();
    if (!canvasGroup)
        canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
    // The scale found here is the open size that Play returns to, so it must be read before any
    // animation changes it.
    if (engine::RectTransform* rect = target.Get())
        initialScale_ = rect->GetGameObject().GetTransform().LocalScale();
}

void Popup::OnDestroy()
{
    // The completion lambda holds this, so the sequence must not outlive the component.
    sequence_.Kill();
}

void Popup::Open()
{
    if (animating_ || opened_)
        return;
    GetGameObject().SetActive(true);
    Play(true);
}

void Popup::Open(std::function<void()> callback)
{
    if (animating_)
        return;
    // There is nothing to animate, so the caller still gets its callback, without any event being
    // raised.
    if (opened_)
    {
        if (callback)
            callback();
        return;
    }
    // Stored only after both checks, so a dropped request cannot replace the callback of the
    // running animation.
    pendingCallback_ = std::move(callback);
    Open();
}

void Popup::Close()
{
    if (!opened_ || animating_)
        return;
    Play(false);
}

void Popup::Close(std::function<void()> callback)
{
    if (animating_)
        return;
    if (!opened_)
    {
        if (callback)
            callback();
        return;
    }
    pendingCallback_ = std::move(callback);
    Play(false);
}

void Popup::Play(bool opening)
{
    // Set before onDisablePopup is raised, so a listener that calls Open or Close from there is
    // turned away.
    animating_ = true;
    const AnimationSettings& settings = opening ? openSettings : closeSettings;
    if (!opening)
        onDisablePopup.Invoke();

    sequence_.Kill();
    sequence_ = engine::Sequence::Create();
    sequence_.SetUpdate(useUnscaledTime).SetTarget(this);
    const bool instant = settings.duration <= 0.0f;

    if (settings.animationType == AnimationType::Fade)
    {
        if (!canvasGroup)
            canvasGroup = GetGameObject().GetOrAddComponent<engine::CanvasGroup>();
        engine::CanvasGroup& group = *canvasGroup;
        // Closing starts from the current alpha rather than from 1, which avoids a jump if
        // something else has changed it.
        const float from = opening ? 0.0f : group.alpha;
        const float to = opening ? 1.0f : 0.0f;
        group.alpha = instant ? to : from;
        if (!instant)
            sequence_.Append(engine::UiTweens::Fade(group, to, settings.duration).SetEase(settings.ease));
    }
    else if (engine::RectTransform* rect = target.Get())
    {
        engine::Transform& transform = rect->GetGameObject().GetTransform();
        // With an open scale of (1, 1, 1) and scaleAxes 3, closed becomes (0, 0, 1): the panel
        // grows in width and height only.
        engine::Vector3 closed = initialScale_;
        if (settings.scaleAxes & static_cast<int>(ScaleAxes::X))
            closed.x = 0.0f;
        if (settings.scaleAxes & static_cast<int>(ScaleAxes::Y))
            closed.y = 0.0f;
        if (settings.scaleAxes & static_cast<int>(ScaleAxes::Z))
            closed.z = 0.0f;
        const engine::Vector3 from = opening ? closed : transform.LocalScale();
        const engine::Vector3 to = opening ? initialScale_ : closed;
        if (instant)
            transform.SetLocalScale(to);
        else
        {
            // Keeps the shadow hidden while the panel grows and visible while it shrinks; Finish
            // sets the final state.
            if (engine::GameObject* shade = shadow.Get())
                shade->SetActive(!opening);
            transform.SetLocalScale(from);
            sequence_.Append(engine::Tweens::Scale(transform, to, settings.duration).SetEase(settings.ease));
        }
    }
    sequence_.OnComplete([this, opening] { Finish(opening); });
}

void Popup::Finish(bool opening)
{
    if (engine::GameObject* shade = shadow.Get())
        shade->SetActive(opening);
    if (engine::CanvasGroup* group = canvasGroup.Get())
    {
        group->interactable = opening;
        group->blocksRaycasts = opening;
    }
    // The flags still say animating here, so a Close call from an onEnablePopup listener is
    // dropped; the completion callback below runs after they settle and may call it.
    if (opening)
        onEnablePopup.Invoke();
    else
        GetGameObject().SetActive(false);
    opened_ = opening;
    animating_ = false;
    // Moved out and cleared before the call, because the callback may itself open or close the
    // popup and store a new one.
    std::function<void()> callback = std::move(pendingCallback_);
    pendingCallback_ = nullptr;
    if (callback)
        callback();
}

}  // namespace game
