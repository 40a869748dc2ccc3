// LoadingScreen: the boot scene's gate: loads the game scene in the background with its activation held,
// fills a time-driven bar, and lets the game scene in only once the SDK has started and the player has
// accepted the privacy popup. No time-out: a player who never accepts stays here.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine
{
class AsyncOperation;
class Slider;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class LoadingScreen : public engine::Component
{
public:
    static constexpr int kGameSceneIndex = 1;
    static constexpr float kHoldProgress = 0.6f;  // the bar waits above this until the SDK has started
    static constexpr float kMaxProgress = 0.8f;   // the bar's last value here; the game scene continues it

    engine::Ref<engine::Slider> slider;  // the progress bar, 0 to 1

    float Progress() const { return progress_; }
    const std::shared_ptr<engine::AsyncOperation>& Operation() const { return operation_; }

    static void Reflect(engine::TypeBuilder<LoadingScreen>& t);

protected:
    void OnStart() override;

private:
    engine::Routine LoadMainScene();
    void ShowProgress();

    std::shared_ptr<engine::AsyncOperation> operation_;
    float progress_ = 0.0f;
};

}  // namespace game
