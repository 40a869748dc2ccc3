// The remote bridges: a ValueChanger reads its key once, at the first known status; a RemoteChecker
// re-checks at every status change; a bad number keeps the switch's default; the event-filter control is
// made once per process.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/remotes/GasAb.h"
#include "game/remotes/RemoteChecker.h"
#include "game/remotes/RemoteEventControlComponent.h"
#include "game/remotes/ValueChanger.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/remoteconfig/TarvelRemoteConfig.h"
#include "tests/sdk/remoteconfig/support/RemoteConfigFakes.h"

namespace
{

using tarvel::RemoteConfigStatus;

// Runs the remote-config components against in-memory settings and a fake service, so a test
// decides which values arrive and when. The usual path is StartSdk, then config->Initialize, then
// filling service->table and calling Succeed, which reports a status that the components react to.
// Their events are collected in lists and compared with the expected ones. The SDK, the runtime,
// the settings store and the event-filter control are shared by the whole process, so they are
// reset around each test.
class RemoteSwitchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::Runtime::Shutdown();
        // The reset comes before the locator is fetched and filled, so the bindings below belong
        // to the fresh SDK state.
        tarvel::Tarvel::Reset();
        game::RemoteEventControlComponent::ResetControl();
        tarvel::Settings::SetInstance(std::make_shared<tarvel::Settings>());
        tarvel::IServiceLocator& locator = tarvel::Tarvel::ServiceLocator();
        service = std::make_shared<rctest::FakeService>(locator, journal);
        locator.Bind<tarvel::IRemoteConfigService>().FromInstance(service);
        auto defaults = std::make_shared<tarvel::RemoteConfigDefaults>();
        // The default of 4 differs from every number the fake service sends, so a 2 in a result
        // can only have come from the service.
        defaults->_pairs = {{"GasCount", "4"}, {"Flag", "on"}};
        config = std::make_shared<tarvel::TarvelRemoteConfig>(locator, nullptr, defaults);
        locator.Bind<tarvel::IRemoteConfig>().FromInstance(config);
    }
    void TearDown() override
    {
        game::RemoteEventControlComponent::ResetControl();
        // Listeners added by MakeChanger hold a pointer to this fixture, so their objects go away
        // while the fixture still exists.
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        engine::SettingsStore::Install(nullptr);
    }

    // Initialization needs frames to complete. The loop stops after 30 of them, so an SDK that
    // never gets ready fails the test instead of hanging it.
    void StartSdk()
    {
        tarvel::Tarvel::Initialize();
        for (int i = 0; i < 30 && !tarvel::Tarvel::IsInitialized(); ++i)
            engine::Runtime::Frame(1.0f / 120.0f);
        ASSERT_TRUE(tarvel::Tarvel::IsInitialized());
    }

    // The key and the listener are added after AddComponent. That is early enough, because the
    // value is read in a later frame or at a later status.
    game::ValueChanger* MakeChanger(const std::string& key)
    {
        auto* changer = engine::GameObject::Create("Changer")->AddComponent<game::ValueChanger>();
        changer->key = key;
        changer->onValChange.AddListener([this](int v) { raised.push_back(v); });
        return changer;
    }

    std::vector<std::string> journal;
    std::vector<int> raised;
    std::shared_ptr<rctest::FakeService> service;
    std::shared_ptr<tarvel::TarvelRemoteConfig> config;
};

TEST_F(RemoteSwitchTest, AValueChangerWaitsForTheSdkAndReadsItsKeyOnceAtTheFirstStatus)
{
    MakeChanger("GasCount");
    engine::Runtime::RunFrames(2);
    EXPECT_TRUE(raised.empty());  // no status yet: the scene default stays

    StartSdk();
    config->Initialize();
    EXPECT_TRUE(raised.empty());  // Initialize alone reports no status
    service->table = {{"GasCount", "2"}};
    // Even the Defaults status counts as known, so the changer reads 2 here. The 9 sent with the
    // next status is not picked up.
    service->Succeed(RemoteConfigStatus::Defaults);
    EXPECT_EQ(raised, (std::vector<int>{2}));
    service->table = {{"GasCount", "9"}};
    service->Succeed(RemoteConfigStatus::Remotes);
    EXPECT_EQ(raised, (std::vector<int>{2}));
}

TEST_F(RemoteSwitchTest, ABadNumberKeepsTheDefaultWithAWarningWhileAMissingKeyGivesZero)
{
    StartSdk();
    config->Initialize();
    service->table = {{"GasCount", "lots"}};
    service->Succeed(RemoteConfigStatus::Remotes);
    engine::LogCapture capture;
    MakeChanger("GasCount");
    // The misspelt key is deliberate: it is in neither the table nor the defaults. It raises the
    // single 0 seen below, while "lots" raises nothing and leaves its switch alone.
    MakeChanger("GasCuont");
    engine::Runtime::RunFrames(1);
    EXPECT_EQ(raised, (std::vector<int>{0}));
    EXPECT_TRUE(capture.Contains("remote key \"GasCount\" holds \"lots\""));
}

TEST_F(RemoteSwitchTest, ARemoteCheckerFollowsEveryStatusChange)
{
    StartSdk();
    config->Initialize();
    service->Succeed(RemoteConfigStatus::Cached);
    service->table = {{"Flag", "on"}};
    service->Succeed(RemoteConfigStatus::Cached);

    std::vector<std::string> seen;
    // A status is already known at this point, so the checker can check as soon as it is enabled.
    auto* checker = engine::GameObject::Create("Checker")->AddComponent<game::RemoteChecker>();
    checker->key = "Flag";
    checker->val = "on";
    checker->onAndroid = true;
    checker->DoneEvent.AddListener([&] { seen.push_back("done"); });
    checker->onBoolChange.AddListener([&](bool b) { seen.push_back(b ? "true" : "false"); });
    checker->onIntChange.AddListener([&](int v) { seen.push_back(std::to_string(v)); });
    for (int i = 0; i < 2; ++i)  // enabled again: still one status handler
    {
        checker->SetEnabled(false);
        checker->SetEnabled(true);
    }
    // Two enables give two checks, each raising "done" and then "true". "on" is not a number, so
    // no int event is raised.
    EXPECT_EQ(seen, (std::vector<std::string>{"done", "true", "done", "true"}));

    seen.clear();
    // The spaces are ignored and 42 goes out as an int. It does not match "on", so the bool is
    // false and DoneEvent stays quiet. A leftover handler from the earlier enables would have
    // doubled the pair.
    service->table = {{"Flag", " 42 "}};
    service->Succeed(RemoteConfigStatus::Remotes);
    EXPECT_EQ(seen, (std::vector<std::string>{"42", "false"}));

    seen.clear();
    // A disabled checker no longer hears status changes.
    checker->SetEnabled(false);
    service->Succeed(RemoteConfigStatus::Remotes);
    EXPECT_TRUE(seen.empty());
}

TEST_F(RemoteSwitchTest, TheEventFilterControlIsMadeOncePerProcess)
{
    // The component exists before the SDK is ready, so there is no control until StartSdk
    // completes. The component added later finds that control and keeps it.
    engine::GameObject::Create("A")->AddComponent<game::RemoteEventControlComponent>();
    EXPECT_FALSE(game::RemoteEventControlComponent::Control());
    StartSdk();
    auto first = game::RemoteEventControlComponent::Control();
    ASSERT_TRUE(first);
    engine::GameObject::Create("B")->AddComponent<game::RemoteEventControlComponent>();
    EXPECT_EQ(game::RemoteEventControlComponent::Control(), first);
}

}  // namespace
