/*
 * Resets the process-wide state the meta-game tests share, and turns analytics calls into text
 * lines a test can compare. SetUp and TearDown both clear the runtime, tweens, common events and
 * advertising, so neither depends on how the previous test ended. Reports travel from the bound
 * analytics service to the recorder, which appends one line per call.
 */
#include "tests/game/support/WalletFixture.h"

#include "engine/base/Clock.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/TextFormat.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/currency/CurrencySystem.h"
#include "game/missions/MissionSystem.h"
#include "game/remotes/DiamondAB.h"
#include "game/remotes/GasAb.h"
#include "game/remotes/InterAB.h"
#include "game/remotes/PriceAB.h"
#include "game/upgrades/UpgradeButton.h"
#include "sdk/advertising/TarvelAdvertising.h"
#include "sdk/analytics/game/AnalyticsGameService.h"
#include "sdk/analytics/game/CommonEvents.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "tests/game/support/MissionTally.h"

namespace metatest
{

namespace
{
// Keeps a missing level apart from level 0: they become "-" and "0".
std::string LevelText(std::optional<int> level)
{
    return level ? std::to_string(*level) : std::string("-");
}
}  // namespace

void RecordingGameService::NotifyLevelStart(int level, std::string_view levelId, const tarvel::JsonObject*)
{
    lines.push_back("start " + std::to_string(level) + "/" + std::string(levelId));
}
void RecordingGameService::NotifyLevelContinue(int level, std::string_view levelId, const tarvel::JsonObject*)
{
    lines.push_back("continue " + std::to_string(level) + "/" + std::string(levelId));
}
// Level 3 with id "a" that was not completed gives "completed 3/a/false"; the JSON extras are
// dropped.
void RecordingGameService::NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                                                const tarvel::JsonObject*)
{
    lines.push_back("completed " + std::to_string(level) + "/" + std::string(levelId) + "/" +
                    (completed ? "true" : "false"));
}
void RecordingGameService::SendScreenShow(std::string_view screen, std::optional<int> level,
                                          const tarvel::JsonObject*)
{
    lines.push_back("show " + std::string(screen) + "/" + LevelText(level));
}
void RecordingGameService::SendScreenAction(std::string_view screen, std::string_view action,
                                            std::optional<int> level, const tarvel::JsonObject*)
{
    lines.push_back("action " + std::string(screen) + "/" + std::string(action) + "/" + LevelText(level));
}

void WalletFixture::SetUp()
{
    // Goes in first, so settings touched by the later steps land in this test's own store.
    engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    engine::Runtime::Shutdown();
    engine::TweenManager::Reset();
    engine::TweenManager::Install();
    // These switches are static, so a value changed by one test would otherwise carry into the
    // next.
    game::GasAb::GasCount = 5;
    game::PriceAB::PriceMult = 100;
    game::DiamondAB::DiamondsEnabled = true;
    game::InterAB::InterKD = 0;
    metatest::MissionTally::Start();
    game::CurrencySystem::ResetState();
    // A static list outlives a test's objects, so earlier buttons must be taken out by hand.
    game::UpgradeButton::allButtons.clear();
    game::UpgradeButton::nextNudgeTime = 0.0f;
    tarvel::CommonEvents::Reset();
    tarvel::TarvelAdvertising::Reset();
    // The SDK container is made once here, so its own start-up lines stay out of the tests' logs.
    tarvel::Tarvel::ServiceLocator();
}

void WalletFixture::TearDown()
{
    // The container outlives the test, so the binding is removed, but only if RecordAnalytics made
    // one.
    if (boundAnalytics_)
        tarvel::Tarvel::ServiceLocator().UnBind<tarvel::IAnalyticsGameService>();
    tarvel::CommonEvents::Reset();
    tarvel::TarvelAdvertising::Reset();
    engine::Runtime::Shutdown();
    engine::TweenManager::Reset();
    // SetUp installs no clock; this drops any that a test put in.
    engine::Clock::Install(nullptr);
    engine::SettingsStore::Install(nullptr);
}

// Call it before the action under test, as earlier reports are not replayed into the recorder. The
// recorder is wrapped in a real AnalyticsGameService, so reports pass through that layer on the
// way.
std::shared_ptr<RecordingGameService> WalletFixture::RecordAnalytics()
{
    auto recorder = std::make_shared<RecordingGameService>();
    auto service = std::make_shared<tarvel::AnalyticsGameService>();
    service->AddAnalyticsGame(recorder);
    tarvel::Tarvel::ServiceLocator().Bind<tarvel::IAnalyticsGameService>().FromInstance(service);
    boundAnalytics_ = true;
    return recorder;
}

// At the default dt of 1/120 s, 120 frames make one second.
void WalletFixture::Frames(int count, float dt)
{
    engine::Runtime::RunFrames(count, dt);
}

engine::GameObject* WalletFixture::Make(const std::string& name, engine::GameObject* parent)
{
    return engine::GameObject::Create(name, parent ? &parent->GetTransform() : nullptr);
}

// Returns the Text component; its object can be reached through it.
engine::Text* WalletFixture::MakeLabel(const std::string& name)
{
    engine::GameObject* object = Make(name);
    object->AddComponent<engine::RectTransform>();
    return object->AddComponent<engine::Text>();
}

}  // namespace metatest
