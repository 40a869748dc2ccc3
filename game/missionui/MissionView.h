// MissionView: one mission row: icon, description, count, progress slider, state roots and the collect
// action, which pays diamonds or opens the mission chest.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/missions/MissionInstance.h"

namespace engine
{
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class MissionView : public engine::Component
{
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> completeIcon;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Text> rewardCount;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::Slider> countSlider;
    std::string countFormat;                 // {0} = progress, {1} = target; empty: "{0}/{1}"
    float fillSliderDuration = 0.3f;         // slider fill time (s)
    engine::AnimationCurve fillSliderCurve;  // easing of the fill
    engine::WiredEvent<> onMissionComplete;  // the fill reached a completed, uncollected mission
    engine::WiredEvent<> onMissionCollect;
    engine::Ref<engine::GameObject> inProgressRoot;
    engine::Ref<engine::GameObject> completeRoot;
    engine::Ref<engine::GameObject> collectedRoot;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float collectedAlpha = 0.5f;  // alpha of a collected row

    static engine::Event<MissionView*>& OnAnyStateChanged();  // every row, whenever its state view is set

    void Init(const MissionInstance& instance);
    void TryCollect();  // bound to the collect button
    bool IsCompleted() const { return last_.Completed; }
    bool IsCollected() const { return collected_; }
    int Rank() const;  // sort order: ready 0, in progress 1, collected 2
    const std::string& MissionId() const { return missionId_; }

    static void Reflect(engine::TypeBuilder<MissionView>& t);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnProgress(const MissionInstance& instance);
    void SliderStep();
    void UpdateTexts();
    void ApplyStateView();

    std::string missionId_;
    MissionInstance last_;
    engine::ListenerId subscription_ = 0;
    int lastSliderTarget_ = 0;
    bool collected_ = false;
    engine::Tween fill_;
};

}  // namespace game
