/*
 * Checks the settings panel: the sound and vibration switches, their icons, and the privacy link.
 * A click on a switch goes through to the stored setting, the audio volume or the haptics layer,
 * and the icon then shows the resulting state. The haptics and browser fakes record their calls,
 * so the tests can check what would have reached the device and in which order.
 */
#include "game/ui/Settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/haptics/VibrationManager.h"
#include "tests/game/support/WalletFixture.h"
#include "vendors/Natives.h"
#include "vendors/haptics/HapticsStandIn.h"
#include "vendors/platform/BrowserStandIn.h"

namespace metatest
{
namespace
{

using Calls = std::vector<std::string>;

class SettingsTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        vendors::Natives::Install(haptics);
        vendors::Natives::Install(browser);
    }
    void TearDown() override
    {
        WalletFixture::TearDown();
        // A bare nullptr would not say which kind of native to clear, so each null pointer is
        // given its interface type.
        vendors::Natives::Install(std::shared_ptr<vendors::IHapticsNative>());
        vendors::Natives::Install(std::shared_ptr<vendors::IBrowser>());
        // The listener volume is global, and a test may leave it changed for the next one.
        engine::AudioListener::SetVolume(1.0f);
    }
    // Icons and sprites are assigned before the first frame, in which the panel shows its stored
    // state. Both switches share the same two sprites.
    game::Settings* MakePanel()
    {
        auto* settings = Make("Settings")->AddComponent<game::Settings>();
        settings->soundIcon = Make("SoundIcon")->AddComponent<engine::Image>();
        settings->vibrationIcon = Make("VibrationIcon")->AddComponent<engine::Image>();
        settings->soundOnSprite = settings->vibrationOnSprite = on;
        settings->soundOffSprite = settings->vibrationOffSprite = off;
        settings->settingsPanel = Make("Panel");
        Frames(1);
        return settings;
    }

    std::shared_ptr<vendors::HapticsStandIn> haptics = std::make_shared<vendors::HapticsStandIn>();
    std::shared_ptr<vendors::BrowserStandIn> browser = std::make_shared<vendors::BrowserStandIn>();
    // The two sprites are empty and differ just by address, which is enough because the tests
    // compare pointers.
    std::shared_ptr<engine::Sprite> on = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> off = std::make_shared<engine::Sprite>();
};

TEST_F(SettingsTest, TheStoredSoundSwitchSetsTheVolumeAtCreationAndOnEachClick)
{
    // The value is stored before the panel exists, so the silent volume can come from nothing but
    // reading the setting at start-up.
    engine::SettingsStore::Current().SetInt("SoundEnabled", 0);
    game::Settings* settings = MakePanel();
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(settings->soundIcon->sprite, off);
    EXPECT_FALSE(settings->settingsPanel->ActiveSelf());
    settings->OnSoundClick();
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
    EXPECT_EQ(settings->soundIcon->sprite, on);
    EXPECT_EQ(engine::SettingsStore::Current().GetInt("SoundEnabled"), 1);
    // The store is clean after the click, so the new value was saved at once and does not wait for
    // a later save.
    EXPECT_FALSE(engine::SettingsStore::Current().IsDirty());
}

TEST_F(SettingsTest, VibrationShowsOnOnlyWithAnEnabledManagerAndTurningItOnPlaysALightTap)
{
    game::Settings* settings = MakePanel();
    EXPECT_EQ(settings->vibrationIcon->sprite, off);  // no manager in the scene
    settings->OnVibrationClick();
    // Without a manager the click stores no "off". The default of 1 makes this hold whether the
    // key is absent or still on.
    EXPECT_EQ(engine::SettingsStore::Current().GetInt("VibrationEnabled", 1), 1);

    Make("Haptics")->AddComponent<game::VibrationManager>();
    // The panel was created before the manager, so its icon is out of date until Open reads the
    // state again.
    settings->Open();
    EXPECT_EQ(settings->vibrationIcon->sprite, on);
    // Drops what the manager sent while starting, so the list below holds the calls of the two
    // clicks alone.
    haptics->Calls().Clear();
    settings->OnVibrationClick();
    EXPECT_EQ(settings->vibrationIcon->sprite, off);
    settings->OnVibrationClick();
    EXPECT_EQ(settings->vibrationIcon->sprite, on);
    // Switching off gives one call and no tap. Switching on enables the haptics first and plays
    // the preset second, since a tap sent while disabled would not be felt.
    EXPECT_EQ(haptics->Calls().Calls(), (Calls{"enabled false", "enabled true", "preset 4"}));
}

TEST_F(SettingsTest, ThePrivacyLinkOpensOnlyWebAddresses)
{
    game::Settings* settings = MakePanel();
    struct Case
    {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"http://127.0.0.1/privacy-policy", true},
        {"file:///etc/passwd", false},
        {"; rm -rf ~", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        browser->Calls().Clear();
        // A new capture in each pass keeps a warning from an earlier address out of this check.
        engine::LogCapture log;
        settings->privacyPolicyUrl = c.url;
        settings->OnPrivacyPolicyClick();
        // An accepted address must reach the browser unchanged and exactly once; a refused one
        // must cause no call at all.
        EXPECT_EQ(browser->Calls().Calls(), c.opens ? Calls{std::string("open ") + c.url} : Calls{}) << c.url;
        // Refusal and warning go together: the message appears exactly when the address was not
        // opened.
        EXPECT_EQ(log.Contains("not an http(s) address"), !c.opens) << c.url;
    }
}

}  // namespace
}  // namespace metatest
