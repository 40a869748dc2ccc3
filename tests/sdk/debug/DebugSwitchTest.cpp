// The module as shipped: switched off, its entry point registers nothing, start-up leaves no panel and
// no entry button behind; the panel's stored preferences read their defaults.
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/debug/DebugConfiguration.h"
#include "sdk/debug/DebugSettings.h"
#include "sdk/debug/TarvelDebug.h"

namespace
{

// The runtime, Tarvel, the entry points and the current store are all process-wide, so the fixture
// clears them both before and after a test.
class DebugSwitchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        tarvel::ModuleEntryPoints::Reset();
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        tarvel::Settings::SetInstance(std::make_shared<tarvel::Settings>());
    }
    void TearDown() override
    {
        tarvel::Tarvel::Reset();
        tarvel::ModuleEntryPoints::Reset();
        engine::Runtime::Shutdown();
        // The old store returns last, so the resets above still run against the in-memory one.
        engine::SettingsStore::Install(std::move(previousStore));
    }
    std::unique_ptr<engine::SettingsStore> previousStore;
};

TEST_F(DebugSwitchTest, SwitchedOffNothingOfThePanelExistsAfterStartUp)
{
    // The rest of the test holds only for a build with the debug switch off.
    EXPECT_FALSE(tarvel::TarvelDebug::IsDebug());
    // Comes before RunBeforeSceneLoad, so that anything registered here would be run and would
    // show in the checks below.
    tarvel::DebugConfiguration::RegisterEntryPoints();
    tarvel::ModuleEntryPoints::RunBeforeSceneLoad();
    tarvel::Tarvel::Initialize();
    // Start-up may need several frames. The cap of ten makes one that never finishes fail at the
    // assertion below instead of looping forever.
    for (int i = 0; i < 10 && !tarvel::Tarvel::IsInitialized(); ++i)
        engine::Runtime::Frame(1.0f / 120.0f);
    ASSERT_TRUE(tarvel::Tarvel::IsInitialized());
    EXPECT_EQ(engine::GameObject::Find("TVSDKDebug"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("DebugEntry"), nullptr);
    EXPECT_FALSE(engine::SettingsStore::Current().HasKey("DebugFontSize"));
}

TEST_F(DebugSwitchTest, StoredPreferencesReadTheirDefaults)
{
    EXPECT_EQ(tarvel::DebugSettings::FontSize(), 30);
    EXPECT_FALSE(tarvel::DebugSettings::IsFold());
    EXPECT_FALSE(tarvel::DebugSettings::IsDebugModules());
    tarvel::DebugSettings::SetFontSize(24);
    tarvel::DebugSettings::SetFold(true);
    tarvel::DebugSettings::SetDebugModules(true);
    engine::SettingsStore& store = engine::SettingsStore::Current();
    EXPECT_EQ(store.GetInt("DebugFontSize"), 24);
    EXPECT_EQ(store.GetInt("DebugFolding"), 1);
    EXPECT_EQ(store.GetInt("DebugModules"), 1);
    // Changing the entry behind the getter shows that IsFold reads the store on each call and
    // keeps no copy.
    store.SetInt("DebugFolding", 0);
    EXPECT_FALSE(tarvel::DebugSettings::IsFold());
}

}  // namespace
