// MissionProgressEvents: the in-game progress toast: a panel that slides in, fills a slider to a
// mission's new progress and slides out, fed by the mission engine's progress events in batches.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/WiredEvent.h"
#include "engine/math/Vector2.h"
#include "engine/tween/EaseType.h"
#include "game/missions/MissionInstance.h"

namespace engine
{
class GameObject;
class Image;
class RectTransform;
class Routine;
class Slider;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class MissionProgressEvents : public engine::Component
{
public:
    static constexpr float kEventCollectionDelay = 0.65f;  // batching window (s)

    engine::WiredEvent<> onProgress;                 // each toast that plays
    engine::Ref<engine::RectTransform> missionView;  // the toast panel, resting off screen
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> completeIconImage;
    engine::Ref<engine::Text> rewardCountField;
    engine::Ref<engine::Text> descriptionField;
    engine::Ref<engine::Text> sliderCountField;
    std::string sliderCountFormat = "{0}/{1}";  // {0} = progress, {1} = target
    engine::Ref<engine::GameObject> completeState;
    float moveDistanceY = 300.0f;     // slide into view (canvas units, downwards)
    float moveDuration = 0.25f;       // slide time (s)
    float sliderFillDuration = 0.4f;  // fill time (s)
    float afterFillDelay = 1.0f;      // time shown after the fill (s)
    engine::EaseType moveEase = engine::EaseType::OutQuad;
    engine::EaseType sliderEase = engine::EaseType::OutQuad;

    bool IsProcessing() const { return processing_; }

    static void Reflect(engine::TypeBuilder<MissionProgressEvents>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMissionProgress(const MissionInstance& instance);
    engine::Routine Process();
    engine::Routine PlaySequence(MissionInstance instance);
    void KillTweens();

    std::vector<std::pair<std::string, MissionInstance>> pending_;  // in first-arrival order
    std::map<std::string, int, std::less<>> lastProgress_;
    std::map<std::string, int, std::less<>> accumulated_;
    bool processing_ = false;
    engine::RoutineHandle routine_;
    engine::Vector2 initialPosition_;
    engine::Vector3 initialScale_{1.0f, 1.0f, 1.0f};
    engine::ListenerId subscription_ = 0;
};

}  // namespace game
