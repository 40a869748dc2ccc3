#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/SettingsStore.h"
#include "vendors/Natives.h"
#include "vendors/apputility/AppStateListenerStandIn.h"
#include "vendors/apputility/AppUtilityStandIn.h"
#include "vendors/apputility/ScreenUtilityStandIn.h"
#include "vendors/apputility/SoundUtilityStandIn.h"
#include "vendors/platform/PlatformScreenStandIn.h"

namespace vendors
{
namespace
{

// The two vectors grow together: threads[i] is the thread that made calls[i]. They have no lock,
// so a call from another thread must be over before the test reads them.
class RecordingCallback : public IAppStateCallback
{
public:
    void OnForeground() override { Record("foreground"); }
    void OnBackground() override { Record("background"); }

    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;

private:
    void Record(const char* call)
    {
        calls.push_back(call);
        threads.push_back(std::this_thread::get_id());
    }
};

TEST(AppStateListenerStandInTest, FiresTheCallbackOnTheCallingOrAnotherThread)
{
    AppStateListenerStandIn listener;
    auto callback = std::make_shared<RecordingCallback>();
    listener.FireForeground();  // no callback yet: nothing to call
    listener.SetCallback(callback);
    EXPECT_TRUE(listener.HasCallback());
    listener.FireBackground();
    listener.FireForegroundOnOtherThread();
    listener.SetCallback(nullptr);
    listener.FireBackgroundOnOtherThread();

    // Four fires but two calls: the first came before a callback was set and the last after it was
    // cleared. The listener's own journal still holds all of them.
    EXPECT_EQ(callback->calls, (std::vector<std::string>{"background", "foreground"}));
    ASSERT_EQ(callback->threads.size(), 2u);
    EXPECT_EQ(callback->threads[0], std::this_thread::get_id());
    EXPECT_NE(callback->threads[1], std::this_thread::get_id());
    EXPECT_EQ(listener.Calls().Calls(),
              (std::vector<std::string>{"onForeground", "setCallback", "onBackground", "onForeground",
                                        "setCallback(null)", "onBackground"}));
}

TEST(AppUtilityStandInTest, PreferencesComeFromTheSettingsStore)
{
    // The previous store is held here and put back on the last line, since the store is shared by
    // the whole process.
    auto previous = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    AppUtilityStandIn natives;
    EXPECT_EQ(natives.GetPreferenceString("IABTCF_AddtlConsent"), "");
    EXPECT_EQ(natives.GetPreferenceInt("IABTCF_gdprApplies", -1), -1);
    engine::SettingsStore::Current().SetString("IABTCF_AddtlConsent", "1~");
    engine::SettingsStore::Current().SetInt("IABTCF_gdprApplies", 0);
    EXPECT_EQ(natives.GetPreferenceString("IABTCF_AddtlConsent"), "1~");
    // A stored 0 is returned as it is; the fallback of -1 applies only while the key is absent.
    EXPECT_EQ(natives.GetPreferenceInt("IABTCF_gdprApplies", -1), 0);
    EXPECT_EQ(natives.Calls().Count("GetPreferenceInt(IABTCF_gdprApplies, -1)"), 2u);
    engine::SettingsStore::Install(std::move(previous));
}

TEST(AppUtilityStandInTest, ForceCrashAborts)
{
    // The threadsafe style runs the death test in a freshly started process instead of a bare
    // fork, which matters because other tests in this program start threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AppUtilityStandIn natives;
    EXPECT_DEATH(natives.ForceCrash("test crash"), "ForceCrash: test crash");
}

TEST(ScreenAndSoundStandInTest, DefaultsAndSettings)
{
    ScreenUtilityStandIn screen;
    EXPECT_EQ(screen.GetDensity(), 1.0f);
    EXPECT_EQ(screen.GetSafeAreaInsets(), NativeInsets{});
    screen.SetSafeAreaInsets({1, 2, 3, 4});
    EXPECT_EQ(screen.GetSafeAreaInsets(), (NativeInsets{1, 2, 3, 4}));
    // Only the getters are journalled: SetSafeAreaInsets ran between the two inset reads and left
    // no entry.
    EXPECT_EQ(screen.Calls().Calls(),
              (std::vector<std::string>{"GetDensity", "GetSafeAreaInsets", "GetSafeAreaInsets"}));

    SoundUtilityStandIn sound;
    // A maximum of 0 is accepted as given and not replaced by a default.
    sound.SetVolume(0, 0);
    sound.SetMuted(true);
    EXPECT_TRUE(sound.IsMuted());
    EXPECT_EQ(sound.GetMaxVolume(), 0);

    PlatformScreenStandIn platform;
    EXPECT_EQ(platform.SafeArea(), engine::Rect(0, 0, 1080, 1920));  // the full screen by default
    // The size alone drives both results: the safe area follows it, and a width above the height
    // reads as landscape.
    platform.SetSize(1920, 1080);
    EXPECT_EQ(platform.SafeArea(), engine::Rect(0, 0, 1920, 1080));
    EXPECT_EQ(platform.Orientation(), ScreenOrientation::LandscapeLeft);
}

TEST(NativesTest, InstalledImplementationsReplaceTheDefaults)
{
    auto sound = std::make_shared<SoundUtilityStandIn>();
    sound->SetVolume(3, 4);
    Natives::Install(sound);
    EXPECT_EQ(Natives::SoundUtility()->GetVolume(), 3);
    Natives::Install(std::shared_ptr<ISoundUtilityNative>());  // null: a fresh default
    // Both checks are needed: the object is a different one, and its volume is the default 10
    // rather than the 3 set above.
    EXPECT_NE(Natives::SoundUtility(), sound);
    EXPECT_EQ(Natives::SoundUtility()->GetVolume(), 10);
    Natives::Reset();
}

}  // namespace
}  // namespace vendors
