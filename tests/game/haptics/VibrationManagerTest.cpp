#include "game/haptics/VibrationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "vendors/Natives.h"
#include "vendors/haptics/HapticsStandIn.h"

namespace
{

using game::HapticPreset;
using game::VibrationManager;
using Calls = std::vector<std::string>;

class VibrationManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::Runtime::Shutdown();
        vendors::Natives::Install(haptics);
    }
    void TearDown() override
    {
        // The runtime goes down while the recorder is still installed, so a call made during
        // destruction still has a target.
        engine::Runtime::Shutdown();
        vendors::Natives::Install(std::shared_ptr<vendors::IHapticsNative>());
    }
    VibrationManager* MakeManager(const char* name = "Haptics")
    {
        return engine::GameObject::Create(name)->AddComponent<VibrationManager>();
    }

    // Created with the fixture object, so it exists before SetUp installs it, and each test gets
    // its own empty call list.
    std::shared_ptr<vendors::HapticsStandIn> haptics = std::make_shared<vendors::HapticsStandIn>();
};

// The calls stand in the order of their numbers, 0 for selection up to 8 for soft, so the loop can
// build the expected list. A changed number would play a different effect.
TEST_F(VibrationManagerTest, EachPresetPlaysItsLibraryNumber)
{
    MakeManager();
    haptics->Calls().Clear();
    VibrationManager::PlaySelection();
    VibrationManager::PlaySuccess();
    VibrationManager::PlayWarning();
    VibrationManager::PlayFailure();
    VibrationManager::PlayLight();
    VibrationManager::PlayMedium();
    VibrationManager::PlayHeavy();
    VibrationManager::PlayRigid();
    VibrationManager::PlaySoft();
    Calls expected;
    for (int i = 0; i <= 8; ++i)
        expected.push_back("preset " + std::to_string(i));
    EXPECT_EQ(haptics->Calls().Calls(), expected);
}

TEST_F(VibrationManagerTest, OnlyAStoredOneCountsAsOn)
{
    MakeManager();
    struct Case
    {
        int stored;
        bool plays;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    // The value is written straight to the store after the manager exists, so the manager has to
    // read the setting at each call. Values such as 2 and -1 count as off, although a plain test
    // for non-zero would take them as on.
    for (const Case& c : cases)
    {
        engine::SettingsStore::Current().SetInt("VibrationEnabled", c.stored);
        haptics->Calls().Clear();
        VibrationManager::PlayLight();
        VibrationManager::PlayClip("clip", HapticPreset::Failure);
        EXPECT_EQ(VibrationManager::IsEnabled(), c.plays) << c.stored;
        EXPECT_EQ(haptics->Calls().Calls().empty(), !c.plays) << c.stored;
    }
}

TEST_F(VibrationManagerTest, TheSwitchIsSavedAndAppliedToTheLibrary)
{
    // Must come before the manager is made: creation passes the stored switch on to the library.
    engine::SettingsStore::Current().SetInt("VibrationEnabled", 0);
    MakeManager();
    EXPECT_EQ(haptics->Calls().Calls(), Calls{"enabled false"});
    VibrationManager::SetEnabled(true);
    EXPECT_EQ(engine::SettingsStore::Current().GetInt("VibrationEnabled"), 1);
    EXPECT_FALSE(engine::SettingsStore::Current().IsDirty());
    EXPECT_EQ(haptics->Calls().Calls().back(), "enabled true");
}

// With advanced support the fallback preset is set before the clip is loaded and played. Without
// it the clip is replaced by its preset, and a device with no support also gets a plain vibrate
// after each preset.
TEST_F(VibrationManagerTest, FallbacksFollowTheDeviceCapabilities)
{
    MakeManager();
    struct Case
    {
        bool advanced;
        bool any;
        Calls calls;
    } cases[] = {
        {true, true, {"preset 4", "fallback 3", "load clip tick", "play clip"}},
        {false, true, {"preset 4", "preset 3"}},
        {false, false, {"preset 4", "vibrate", "preset 3", "vibrate"}},
    };
    for (const Case& c : cases)
    {
        haptics->SetCapabilities(c.advanced, c.any);
        haptics->Calls().Clear();
        VibrationManager::PlayLight();
        VibrationManager::PlayClip("tick", HapticPreset::Failure);
        VibrationManager::PlayClip("", HapticPreset::Failure);  // a missing clip plays nothing
        EXPECT_EQ(haptics->Calls().Calls(), c.calls) << c.advanced << c.any;
    }
    VibrationManager::SetEnabled(false);
    haptics->Calls().Clear();
    // The switch is off and the capabilities are still those of the last case. A direct
    // FallbackVibrate goes through all the same; it does not ask the switch.
    VibrationManager::FallbackVibrate();
    EXPECT_EQ(haptics->Calls().Calls(), Calls{"vibrate"});
}

TEST_F(VibrationManagerTest, ASecondManagerDestroysItselfAndNoneMeansOneWarning)
{
    VibrationManager* first = MakeManager();
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("Haptics2");
    second->AddComponent<VibrationManager>();
    EXPECT_FALSE(second);
    EXPECT_EQ(VibrationManager::Instance.Get(), first);

    // Destruction clears Instance at once, so both static calls below run without a manager: they
    // reach no library and log one line between them.
    engine::Object::Destroy(&first->GetGameObject());
    EXPECT_FALSE(VibrationManager::Instance);
    engine::LogCapture log;
    haptics->Calls().Clear();
    VibrationManager::PlaySuccess();
    VibrationManager::Stop();
    EXPECT_TRUE(haptics->Calls().Calls().empty());
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
