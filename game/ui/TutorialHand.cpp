/*
 * Bounces the hand around its resting place until its tutorial is stored as done. Enabling checks
 * the stored flag and starts an endless tween, and disabling kills it and puts the hand back.
 * Completing stores the flag, shrinks the hand and then deactivates it. The resting position is
 * carried from enable to disable in start_, with bouncing_ telling whether it is valid.
 */
#include "game/ui/TutorialHand.h"

#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game
{

void TutorialHand::Reflect(engine::TypeBuilder<TutorialHand>& t)
{
    t.Name("game::TutorialHand").Base<engine::Component>();
    t.Field("tutorialKey", &TutorialHand::tutorialKey).Tooltip("stored as tutorial_ + this");
    t.Field("bounceDistance", &TutorialHand::bounceDistance);
    t.Field("bounceDuration", &TutorialHand::bounceDuration);
    t.Field("bounceEase", &TutorialHand::bounceEase);
    t.Method("Complete", &TutorialHand::Complete);
    t.Method("ResetTutorial", &TutorialHand::ResetTutorial);
}

void TutorialHand::OnEnable()
{
    if (engine::SettingsStore::Current().GetInt(SettingsKey(), 0) == 1)
    {
        GetGameObject().SetActive(false);
        return;
    }
    engine::RectTransform* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect)
        return;
    start_ = rect->AnchoredPosition();
    bouncing_ = true;
    bounce_ = engine::UiTweens::AnchorPosY(*rect, start_.y + bounceDistance, bounceDuration);
    // Yoyo plays each second loop backwards, so with the default 0.5 s one way, a full up and down
    // takes 1 s.
    bounce_.SetEase(bounceEase).SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialHand::OnDisable()
{
    bounce_.Kill();
    // A hand that was already done never recorded start_, so bouncing_ keeps an unset position
    // from being written.
    if (engine::RectTransform* rect = GetGameObject().GetComponent<engine::RectTransform>();
        rect && bouncing_)
        rect->SetAnchoredPosition(start_);
    bouncing_ = false;
}

void TutorialHand::Complete()
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetInt(SettingsKey(), 1);
    store.Save();
    bounce_.Kill();
    shrink_ = engine::Tweens::Scale(GetTransform(), 0.0f, 0.2f);
    shrink_.SetEase(engine::EaseType::InBack)
        .OnComplete(
            [self = engine::Ref<TutorialHand>(this)]
            {
                // The tween may finish after the component is gone, so the Ref is tested first.
                if (self)
                    self->GetGameObject().SetActive(false);
            });
}

void TutorialHand::ResetTutorial()
{
    // The flag is next read in OnEnable; this call does not show the hand by itself.
    engine::SettingsStore::Current().DeleteKey(SettingsKey());
}

}  // namespace game
