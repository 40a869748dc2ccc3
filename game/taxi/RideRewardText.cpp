/*
 * Shows a reward as a short animated pop and then hides its own object again. ShowReward fills in
 * the text, puts the object into its starting look and builds one tween sequence, whose completion
 * calls HideImmediate. The sequence is held as a member so that a new reward or the object's
 * destruction can stop it.
 */
#include "game/taxi/RideRewardText.h"

#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/currency/CoinManager.h"

namespace game
{

void RideRewardText::Reflect(engine::TypeBuilder<RideRewardText>& t)
{
    t.Name("game::RideRewardText").Base<engine::Component>();
    t.Field("rewardText", &RideRewardText::rewardText);
    t.Field("canvasGroup", &RideRewardText::canvasGroup);
    t.Field("rewardFormat", &RideRewardText::rewardFormat);
    t.Field("showDuration", &RideRewardText::showDuration);
    t.Field("visibleDuration", &RideRewardText::visibleDuration);
    t.Field("hideDuration", &RideRewardText::hideDuration);
    t.Field("startScale", &RideRewardText::startScale);
    t.Field("peakScale", &RideRewardText::peakScale);
    t.Field("normalScale", &RideRewardText::normalScale);
    t.Method("ShowReward", &RideRewardText::ShowReward);
}

void RideRewardText::OnCreate()
{
    if (!canvasGroup)
        canvasGroup = GetComponent<engine::CanvasGroup>();
    HideImmediate();
}

void RideRewardText::OnDestroy()
{
    sequence.Kill();
}

// Leaves alpha and scale at the values ShowReward starts from, and deactivates the whole object,
// not just the text.
void RideRewardText::HideImmediate()
{
    if (engine::CanvasGroup* group = canvasGroup.Get())
        group->alpha = 0.0f;
    GetTransform().SetLocalScale(engine::Vector3(startScale, startScale, startScale));
    GetGameObject().SetActive(false);
}

void RideRewardText::ShowReward(int reward)
{
    if (engine::Text* text = rewardText.Get())
        text->SetText(engine::TextFormat::Format(rewardFormat, CoinManager::FormatMoney(reward)));
    GetGameObject().SetActive(true);
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group)
        group->alpha = 0.0f;
    engine::Transform& scaled = GetTransform();
    scaled.SetLocalScale(engine::Vector3(startScale, startScale, startScale));

    // A reward that arrives during an earlier pop restarts the animation. Without the kill, both
    // sequences would drive the same alpha and scale, and the older one's completion would hide
    // the newer reward.
    sequence.Kill();
    sequence = engine::Sequence::Create();
    using engine::EaseType;
    using engine::Tweens;
    using engine::UiTweens;
    if (group)
        sequence.Append(UiTweens::Fade(*group, 1.0f, showDuration).SetEase(EaseType::OutQuad));
    // Appended steps run one after another. With the defaults and a canvas group that is 0.2 s
    // fade, 0.2 s growth to 1.1, 0.12 s settling to 1.0, 0.8 s hold and 0.25 s hiding, 1.57 s in
    // all; without a group the first fade drops out and it takes 1.37 s.
    sequence.Append(Tweens::Scale(scaled, peakScale, showDuration).SetEase(EaseType::OutBack))
        .Append(Tweens::Scale(scaled, normalScale, 0.6f * showDuration).SetEase(EaseType::InOutQuad))
        .AppendInterval(visibleDuration);
    if (group)
        sequence.Append(UiTweens::Fade(*group, 0.0f, hideDuration).SetEase(EaseType::InQuad))
            .Join(Tweens::Scale(scaled, startScale, hideDuration).SetEase(EaseType::InBack));
    else
        sequence.Append(Tweens::Scale(scaled, startScale, hideDuration).SetEase(EaseType::InBack));
    // The callback holds a Ref instead of a raw this and checks it, so it does nothing if the
    // component no longer exists.
    engine::Ref<RideRewardText> self = this;
    sequence.SetUpdate(true).OnComplete(
        [self]
        {
            if (RideRewardText* text = self.Get())
                text->HideImmediate();
        });
}

}  // namespace game
