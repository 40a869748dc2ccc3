// RideRewardText: the "+N" pop of a taxi ride's reward, played on unscaled time.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine
{
class CanvasGroup;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class RideRewardText : public engine::Component
{
public:
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::CanvasGroup> canvasGroup;  // none: taken from its own object; still none: no fades
    std::string rewardFormat = "+{0}";             // {0} = the money text of the reward
    float showDuration = 0.2f;                     // fade-in and pop (s)
    float visibleDuration = 0.8f;                  // hold (s)
    float hideDuration = 0.25f;                    // fade-out and shrink (s)
    float startScale = 0.75f;
    float peakScale = 1.1f;
    float normalScale = 1.0f;

    void ShowReward(int reward);
    void HideImmediate();
    bool IsPlaying() const { return sequence.IsActive(); }

    static void Reflect(engine::TypeBuilder<RideRewardText>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Sequence sequence;
};

}  // namespace game
