// RewardInvoker: a scene-wired rewarded button: shows a rewarded video for its placement and raises
// onRewarded when it pays, at most maxAttemptsPerDay times per UTC day, with the remaining attempts and a
// countdown to the next UTC day on its labels.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"

namespace engine
{
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class RewardInvoker : public engine::Component
{
public:
    std::string placement;                        // rewarded placement of this button
    engine::WiredEvent<> onRewarded;              // raised for each paid video
    bool useDailyLimit = false;                   // count the paid videos per UTC day
    int maxAttemptsPerDay = 3;                    // paid videos per UTC day
    engine::Ref<engine::Text> attemptsText;       // shows the remaining and the maximum attempts
    std::string attemptsFormat = "{0}/{1}";       // {0} remaining, {1} maximum
    engine::Ref<engine::Text> cooldownText;       // shows the time to the next UTC day while exhausted
    std::string cooldownFormat = "hh\\:mm\\:ss";  // time-span format of the countdown
    engine::WiredEvent<> onAttemptsExhausted;     // raised when the last attempt of the day is used
    engine::WiredEvent<> onAttemptsAvailable;     // raised when attempts come back

    void ShowReward();
    int RemainingAttempts() const;
    std::string CountKey() const { return "RewardInvoker_" + placement + "_count"; }
    std::string DateKey() const { return "RewardInvoker_" + placement + "_date"; }

    static void Reflect(engine::TypeBuilder<RewardInvoker>& t);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Load();
    void Store();
    void Refresh();
    void SetExhausted(bool exhausted);
    void OnReward();

    int usedToday_ = 0;
    bool exhausted_ = false;
};

}  // namespace game
