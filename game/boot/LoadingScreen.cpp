/*
 * Runs one routine from OnStart that loads the game scene with activation held, moves the bar by
 * frame time rather than by real loading progress, and activates the scene after both SDK start-up
 * and privacy acceptance. Each wait yields frames, so the thread is not blocked.
 */
#include "game/boot/LoadingScreen.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Slider.h"
#include "sdk/core/startup/Tarvel.h"

namespace game
{

namespace
{

bool IsPrivacyAccepted()
{
    // Read from the store each frame: the popup's write is seen at once, saved or not.
    return engine::SettingsStore::Current().GetInt("TarvelGDPR", 0) != 0;
}

bool IsSdkInitialized()
{
    return tarvel::Tarvel::IsInitialized();
}

}  // namespace

void LoadingScreen::OnStart()
{
    StartRoutine(LoadMainScene());
}

void LoadingScreen::ShowProgress()
{
    // The loop ends one step past the maximum, so a progress of 0.81 is shown as 0.8.
    if (engine::Slider* bar = slider.Get())
        bar->SetValue(std::min(progress_, kMaxProgress));
}

engine::Routine LoadingScreen::LoadMainScene()
{
    operation_ = engine::SceneManager::LoadSceneAsync(kGameSceneIndex);
    if (!operation_)
    {
        engine::Log::Error("LoadingScreen: the game scene (build index 1) cannot be loaded");
        co_return;
    }
    // Set before the first yield, so the scene cannot activate while the bar is still filling.
    operation_->SetAllowSceneActivation(false);

    progress_ = engine::Time::DeltaTime();
    ShowProgress();
    co_await engine::WaitFrame{};
    // Every pass yields a frame, held or not: SDK start-up runs on this same thread.
    while (progress_ <= kMaxProgress)
    {
        if (progress_ <= kHoldProgress || IsSdkInitialized())
        {
            progress_ += engine::Time::DeltaTime();
            ShowProgress();
        }
        co_await engine::WaitFrame{};
    }
    // One long frame can skip the hold: 0.5 plus 0.4 ends the loop at 0.9, so the SDK is waited
    // for here too.
    co_await engine::WaitUntil(&IsSdkInitialized);
    co_await engine::WaitUntil(&IsPrivacyAccepted);
    operation_->SetAllowSceneActivation(true);
}

void LoadingScreen::Reflect(engine::TypeBuilder<LoadingScreen>& t)
{
    t.Name("game::LoadingScreen").Base<engine::Component>();
    t.Field("slider", &LoadingScreen::slider);
}

}  // namespace game
