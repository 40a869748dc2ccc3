/*
 * Turns mission progress events into toasts played one after another, so a burst of events for one
 * mission becomes a single slide. The event handler keeps the newest state per mission in pending_
 * and starts Process when none is running; Process waits out the batching window, takes the queue
 * and awaits PlaySequence for its entries. PlaySequence measures the gain against lastProgress_,
 * adds what accumulated_ carries over, and touches the panel and slider only once that gain is
 * large enough or the mission is complete. Disabling stops the routine and its tweens and drops
 * the queue.
 */
#include "game/missionui/MissionProgressEvents.h"

#include <algorithm>

#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionSystem.h"

namespace game
{

void MissionProgressEvents::Reflect(engine::TypeBuilder<MissionProgressEvents>& t)
{
    using C = MissionProgressEvents;
    t.Name("game::MissionProgressEvents").Base<engine::Component>();
    t.Field("onProgress", &C::onProgress);
    t.Field("missionView", &C::missionView);
    t.Field("slider", &C::slider);
    t.Field("rewardImage", &C::rewardImage);
    t.Field("iconImage", &C::iconImage);
    t.Field("completeIconImage", &C::completeIconImage);
    t.Field("rewardCountField", &C::rewardCountField);
    t.Field("descriptionField", &C::descriptionField);
    t.Field("sliderCountField", &C::sliderCountField);
    t.Field("sliderCountFormat", &C::sliderCountFormat);
    t.Field("completeState", &C::completeState);
    t.Field("moveDistanceY", &C::moveDistanceY);
    t.Field("moveDuration", &C::moveDuration);
    t.Field("sliderFillDuration", &C::sliderFillDuration);
    t.Field("afterFillDelay", &C::afterFillDelay);
    t.Field("moveEase", &C::moveEase);
    t.Field("sliderEase", &C::sliderEase);
}

void MissionProgressEvents::OnCreate()
{
    // The resting position and scale are read before any toast moves the panel; later slides and
    // resets return to these values.
    if (engine::RectTransform* panel = missionView.Get())
    {
        initialPosition_ = panel->AnchoredPosition();
        initialScale_ = panel->GetGameObject().GetTransform().LocalScale();
    }
}

void MissionProgressEvents::OnEnable()
{
    subscription_ = MissionSystem::OnMissionProgressChanged().Add([this](const MissionInstance& m)
                                                                  { OnMissionProgress(m); });
}

void MissionProgressEvents::OnDisable()
{
    MissionSystem::OnMissionProgressChanged().Remove(subscription_);
    subscription_ = 0;
    StopRoutine(routine_);
    // A stopped Process never reaches its own reset of this flag, and with it still set no later
    // event would start a new one.
    processing_ = false;
    pending_.clear();
    accumulated_.clear();  // the last-progress memory stays
    KillTweens();
    // A punch killed half way would leave the panel swollen.
    if (engine::RectTransform* panel = missionView.Get())
        panel->GetGameObject().GetTransform().SetLocalScale(initialScale_);
}

void MissionProgressEvents::KillTweens()
{
    // Slides and punches are killed through the panel's object, the fill through the slider
    // itself, so both calls are needed.
    if (engine::RectTransform* panel = missionView.Get())
        engine::TweenManager::KillAll(panel->GetGameObject());
    if (engine::Slider* bar = slider.Get())
        engine::TweenManager::KillAll(*bar);
}

void MissionProgressEvents::OnMissionProgress(const MissionInstance& instance)
{
    if (!instance.Definition)
        return;
    const std::string id = instance.Definition->Id();
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&id](const auto& entry) { return entry.first == id; });
    // A newer event overwrites the waiting state but keeps its place in the queue: progress 2, 3,
    // 4 within one window plays once, with 4.
    if (it != pending_.end())
        it->second = instance;
    else
        pending_.emplace_back(id, instance);
    if (!processing_)
        routine_ = StartRoutine(Process());
}

engine::Routine MissionProgressEvents::Process()
{
    processing_ = true;
    while (!pending_.empty())
    {
        co_await engine::WaitSeconds{kEventCollectionDelay};
        // The batch is taken out first because events arriving during the toasts append to
        // pending_; the outer loop picks those up after another collection delay.
        std::vector<std::pair<std::string, MissionInstance>> batch = std::move(pending_);
        pending_.clear();
        for (auto& entry : batch)
            co_await PlaySequence(entry.second);
    }
    processing_ = false;
}

engine::Routine MissionProgressEvents::PlaySequence(MissionInstance instance)
{
    const Mission* definition = instance.Definition.get();
    if (!definition)
        co_return;
    const std::string id = definition->Id();
    int current = instance.Progress;
    const int target = definition->TargetCount();
    // An unseen mission measures from 0. With last 2, current 5 and 1 carried over, acc is 3 + 1 =
    // 4. A drop in progress, as after a reset, adds nothing.
    const int last = lastProgress_.contains(id) ? lastProgress_[id] : 0;
    const int acc = std::max(0, current - last) + (accumulated_.contains(id) ? accumulated_[id] : 0);
    // Both values are stored before the early returns, so a gain too small to show is carried over
    // once and not counted again by the next event.
    accumulated_[id] = acc;
    lastProgress_[id] = current;
    if (definition->invokeOnCompleteOnly && !instance.Completed)
        co_return;
    const int threshold = definition->ProgressDeltaThreshold();
    if (!instance.Completed && acc < threshold)
        co_return;  // carried over to later events
    // One threshold is spent per toast: acc 4 with threshold 3 leaves 1 for later. Completion
    // plays whatever the gain and clears the carry.
    accumulated_[id] = instance.Completed ? 0 : acc - threshold;
    // Listeners are told even when the panel or slider is missing, since that check comes after.
    onProgress.Invoke();

    engine::RectTransform* panel = missionView.Get();
    engine::Slider* bar = slider.Get();
    if (!panel || !bar)
        co_return;
    if (engine::GameObject* done = completeState.Get())
        done->SetActive(false);
    if (engine::Image* image = iconImage.Get())
        image->sprite = definition->icon;
    if (engine::Image* image = completeIconImage.Get())
        image->sprite = definition->icon;
    if (engine::Image* image = rewardImage.Get())
        image->sprite = definition->rewardIcon;
    if (engine::Text* text = descriptionField.Get())
        text->SetText(definition->description);
    if (engine::Text* text = rewardCountField.Get())
        text->SetText(std::to_string(definition->rewardAmount));
    if (engine::Text* text = sliderCountField.Get())
        text->SetText(engine::TextFormat::Format(sliderCountFormat, current, target));
    bar->SetMaxValue(static_cast<float>(target));

    // A leftover tween would keep writing over the position and value set next.
    KillTweens();
    panel->SetAnchoredPosition(initialPosition_);
    // The fill starts at the progress seen by the previous event, shown or not, kept within 0 and
    // target.
    const int start = std::clamp(last, 0, target);
    current = std::max(current, start);
    bar->SetValue(static_cast<float>(start));

    // Subtracting moves the panel down: resting at y 150 with a distance of 300, it stops at -150.
    engine::Tween slideIn = engine::UiTweens::AnchorPos(
        *panel, {initialPosition_.x, initialPosition_.y - moveDistanceY}, moveDuration);
    slideIn.SetEase(moveEase);
    co_await slideIn.Wait();
    engine::Tween fill = engine::UiTweens::Value(*bar, static_cast<float>(current), sliderFillDuration);
    fill.SetEase(sliderEase);
    co_await fill.Wait();
    // Read only after the fill has been awaited; before that the bar still shows an earlier value.
    const bool full = bar->Value() >= bar->MaxValue();
    if (engine::GameObject* done = completeState.Get())
        done->SetActive(full);
    // The punch is not awaited; its 0.2 s run inside the delay below, which by default lasts 1 s.
    if (full)
        engine::Tweens::PunchScale(panel->GetGameObject().GetTransform(), {0.2f, 0.2f, 0.2f}, 0.2f, 1, 1.0f)
            .SetEase(engine::EaseType::InBounce);
    co_await engine::WaitSeconds{afterFillDelay};
    engine::Tween slideOut = engine::UiTweens::AnchorPos(*panel, initialPosition_, moveDuration);
    slideOut.SetEase(moveEase);
    co_await slideOut.Wait();
}

}  // namespace game
