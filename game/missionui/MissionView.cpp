/*
 * Shows one mission as a row and pays its reward when it is collected. Init binds the row to a
 * mission and subscribes it to the progress event shared by all missions; OnProgress keeps the
 * states that match the row's id in last_, from which slider, texts and state view are then
 * updated. Collection is tracked apart from last_, in collected_, which takes precedence in the
 * sort order. ApplyStateView ends by raising an event common to all rows, which MissionUI uses to
 * sort the list and recount its badge.
 */
#include "game/missionui/MissionView.h"

#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/currency/CurrencyType.h"
#include "game/currency/DiamondManager.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionSystem.h"
#include "game/missions/MissionText.h"
#include "game/missionui/MissionChestReward.h"

namespace game
{

void MissionView::Reflect(engine::TypeBuilder<MissionView>& t)
{
    t.Name("game::MissionView").Base<engine::Component>();
    t.Field("icon", &MissionView::icon);
    t.Field("completeIcon", &MissionView::completeIcon);
    t.Field("rewardIcon", &MissionView::rewardIcon);
    t.Field("rewardCount", &MissionView::rewardCount);
    t.Field("description", &MissionView::description);
    t.Field("count", &MissionView::count);
    t.Field("countSlider", &MissionView::countSlider);
    t.Field("countFormat", &MissionView::countFormat).Tooltip("{0} = progress, {1} = target; empty: {0}/{1}");
    t.Field("fillSliderDuration", &MissionView::fillSliderDuration);
    t.Field("fillSliderCurve", &MissionView::fillSliderCurve);
    t.Field("onMissionComplete", &MissionView::onMissionComplete);
    t.Field("onMissionCollect", &MissionView::onMissionCollect);
    t.Field("inProgressRoot", &MissionView::inProgressRoot);
    t.Field("completeRoot", &MissionView::completeRoot);
    t.Field("collectedRoot", &MissionView::collectedRoot);
    t.Field("canvasGroup", &MissionView::canvasGroup);
    t.Field("collectedAlpha", &MissionView::collectedAlpha);
    t.Method("TryCollect", &MissionView::TryCollect);
}

engine::Event<MissionView*>& MissionView::OnAnyStateChanged()
{
    // One event for all rows, created on first use; the argument tells listeners which row
    // changed.
    static engine::Event<MissionView*> event;
    return event;
}

int MissionView::Rank() const
{
    // Tested first because a collected mission is normally completed too and would otherwise rank
    // 0, among the ready ones.
    if (collected_)
        return 2;
    return last_.Completed ? 0 : 1;
}

void MissionView::Init(const MissionInstance& instance)
{
    const Mission* definition = instance.Definition.get();
    if (!definition)
        return;
    missionId_ = definition->Id();
    last_ = instance;
    for (engine::Image* image : {icon.Get(), completeIcon.Get()})
        if (image)
            image->sprite = definition->icon;
    if (engine::Image* image = rewardIcon.Get())
        image->sprite = definition->rewardIcon;
    if (engine::Text* label = rewardCount.Get())
        label->SetText(std::to_string(definition->rewardAmount));
    if (engine::Slider* slider = countSlider.Get())
    {
        slider->SetMaxValue(static_cast<float>(definition->TargetCount()));
        slider->SetValue(0.0f);
    }
    // Matches the slider just set to 0: a mission at progress 3 fills from 0 to 3, while one at 0
    // starts no tween.
    lastSliderTarget_ = 0;
    collected_ = instance.Collected;
    // A second Init rebinds the row but keeps the one subscription, so an event is not handled
    // twice.
    if (subscription_ == 0)
        subscription_ = MissionSystem::OnMissionProgressChanged().Add([this](const MissionInstance& m)
                                                                      { OnProgress(m); });
    UpdateTexts();
    ApplyStateView();
    // A row made under an active screen ran its enable step before it knew its mission.
    if (IsActiveAndEnabled())
        SliderStep();
}

void MissionView::OnEnable()
{
    // Does nothing before Init, as last_ has no definition yet.
    SliderStep();
}

void MissionView::OnDestroy()
{
    // The fill's completion callback captures this row, so the tween must not outlive it.
    fill_.Kill();
    if (subscription_ != 0)
        MissionSystem::OnMissionProgressChanged().Remove(subscription_);
    subscription_ = 0;
}

void MissionView::OnProgress(const MissionInstance& instance)
{
    if (!instance.Definition)
        return;
    const std::string id = instance.Definition->Id();
    // The row hears the progress of other missions too; an empty id matches no row.
    if (id.empty() || id != missionId_)
        return;
    last_ = instance;
    SliderStep();
    UpdateTexts();
    ApplyStateView();
}

void MissionView::SliderStep()
{
    engine::Slider* slider = countSlider.Get();
    // An unchanged target returns early, so a repeated event does not restart a running fill.
    if (!slider || !last_.Definition || last_.Progress == lastSliderTarget_)
        return;
    lastSliderTarget_ = last_.Progress;
    // The old fill is stopped first, or two tweens would write the same slider; the new one goes
    // on from where the bar stands.
    fill_.Kill();
    fill_ = engine::UiTweens::Value(*slider, static_cast<float>(last_.Progress), fillSliderDuration)
                .SetEase(fillSliderCurve)
                .OnComplete(
                    [this]
                    {
                        // Checked when the fill ends, not when it starts, so a reward collected
                        // meanwhile raises no completion. A row built for a mission already at 5
                        // of 5 also fills from 0 and raises it.
                        if (last_.Completed && !collected_)
                        {
                            onMissionComplete.Invoke();
                            ApplyStateView();
                        }
                    });
}

void MissionView::UpdateTexts()
{
    const Mission* definition = last_.Definition.get();
    if (!definition)
        return;
    if (engine::Text* label = description.Get())
    {
        // A blank description falls back to the display name.
        const std::string& text =
            IsBlank(definition->description) ? definition->DisplayName() : definition->description;
        // A malformed authored text comes back unchanged.
        label->SetText(engine::TextFormat::Format(text));
    }
    if (engine::Text* label = count.Get())
        label->SetText(engine::TextFormat::Format(countFormat.empty() ? std::string("{0}/{1}") : countFormat,
                                                  last_.Progress, definition->TargetCount()));
}

void MissionView::ApplyStateView()
{
    const bool completed = last_.Completed;
    // A completed, uncollected mission shows the in-progress and complete roots together; once
    // collected, only the collected root remains.
    if (engine::GameObject* root = inProgressRoot.Get())
        root->SetActive(!(completed && collected_));
    if (engine::GameObject* root = completeRoot.Get())
        root->SetActive(completed && !collected_);
    if (engine::GameObject* root = collectedRoot.Get())
        root->SetActive(collected_);
    if (engine::CanvasGroup* group = canvasGroup.Get())
    {
        group->alpha = collected_ ? collectedAlpha : 1.0f;
        group->interactable = !collected_;
        // A collected row also lets touches through to whatever lies behind it.
        group->blocksRaycasts = !collected_;
    }
    // Raised last because listeners sort by Rank and must see the new state. It is raised on each
    // call, even when nothing changed.
    OnAnyStateChanged().Invoke(this);
}

void MissionView::TryCollect()
{
    const Mission* definition = last_.Definition.get();
    // Only a completed, uncollected mission pays, and only once.
    if (!definition || !last_.Completed || collected_)
        return;
    if (definition->rewardType == MissionRewardType::Chest)
    {
        MissionChestReward* chest = MissionChestReward::Instance.Get();
        // Open refuses while another opening is in progress, so the mission is marked only after
        // it returns true. The chest works out its own payout; rewardAmount is not passed.
        if (!chest || !chest->Open(nullptr))
            return;  // not collected: the reward stays to be taken
        collected_ = true;
        onMissionCollect.Invoke();
        MissionSystem::MarkCollected(missionId_);
        ApplyStateView();
        return;
    }
    // Reward types other than Chest are paid in diamonds. Without a manager the row stays
    // uncollected and can be tried again.
    DiamondManager* diamonds = DiamondManager::Instance.Get();
    if (!diamonds)
        return;
    // Set before the event and the payment, so a listener calling TryCollect again is turned away
    // by the check at the top.
    collected_ = true;
    onMissionCollect.Invoke();
    diamonds->AddDiamonds(definition->rewardAmount);
    // Must precede ApplyStateView, whose event makes the badge recount uncollected missions; the
    // other way round it would still include this one.
    MissionSystem::MarkCollected(missionId_);
    ApplyStateView();
}

}  // namespace game
