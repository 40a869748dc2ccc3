#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "sdk/core/device/AppNativePauseUtility.h"
#include "sdk/core/device/AppUtility.h"
#include "sdk/core/device/CanvasSafeAreaApplier.h"
#include "sdk/core/device/DevelopmentBuild.h"
#include "sdk/core/device/ScreenUtility.h"
#include "sdk/core/device/SoundUtility.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/EnumerationsUtility.h"
#include "sdk/core/utils/ResourcesUtility.h"
#include "vendors/Natives.h"
#include "vendors/apputility/AppUtilityStandIn.h"
#include "vendors/apputility/ScreenUtilityStandIn.h"
#include "vendors/apputility/SoundUtilityStandIn.h"
#include "vendors/platform/PlatformScreenStandIn.h"

namespace tarvel
{
namespace
{

class DeviceUtilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Install hands back the store it replaces. The fixture keeps that store and returns it in
        // TearDown, so values written by a test do not outlive it.
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        vendors::Natives::Install(screen);
        vendors::Natives::Install(screenUtility);
        vendors::Natives::Install(sound);
        vendors::Natives::Install(appUtility);
    }
    void TearDown() override
    {
        vendors::Natives::Reset();
        Tarvel::Reset();
        engine::SettingsStore::Install(std::move(previousStore));
    }

    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<vendors::PlatformScreenStandIn> screen =
        std::make_shared<vendors::PlatformScreenStandIn>();
    std::shared_ptr<vendors::ScreenUtilityStandIn> screenUtility =
        std::make_shared<vendors::ScreenUtilityStandIn>();
    std::shared_ptr<vendors::SoundUtilityStandIn> sound = std::make_shared<vendors::SoundUtilityStandIn>();
    std::shared_ptr<vendors::AppUtilityStandIn> appUtility = std::make_shared<vendors::AppUtilityStandIn>();
};

TEST_F(DeviceUtilityTest, ScreenInsetsFillUnreportedSidesFromThePlatformSafeArea)
{
    struct Case
    {
        const char* name;
        vendors::NativeInsets native;
        engine::Rect safeArea;  // on a 1080 x 1920 screen, y from the bottom
        // Insets are ordered top, right, bottom, left, and the native ones follow the same order.
        Insets expected;
    };
    // A native side counts only when positive; otherwise it is worked out from the safe area,
    // given as x, y, width, height. For {30, 20, 1000, 1800}, left is 30, bottom 20, right 1080 -
    // 1030 = 50 and top 1920 - 1820 = 100. In the last case right is 1080 - 1010.7 = 69.3, cut to
    // 69, and top is 1920 - 1820.9 = 99.1, cut to 99.
    const std::vector<Case> cases = {
        {"top reservation of 80", {0, 10, 0, 0}, {0, 0, 1080, 1840}, {80, 10, 0, 0}},
        {"all sides from the safe area", {0, 0, 0, 0}, {30, 20, 1000, 1800}, {100, 50, 20, 30}},
        {"native sides win when positive", {5, 6, 7, 8}, {30, 20, 1000, 1800}, {5, 6, 7, 8}},
        {"negative native sides are replaced", {-1, 0, -3, 0}, {0, 40, 1080, 1800}, {80, 0, 40, 0}},
        {"fractions truncated", {0, 0, 0, 0}, {10.7f, 20.9f, 1000.0f, 1800.0f}, {99, 69, 20, 10}},
    };
    for (const Case& c : cases)
    {
        screenUtility->SetSafeAreaInsets(c.native);
        screen->SetSafeArea(c.safeArea);
        EXPECT_EQ(ScreenUtility().GetScreenInsets(), c.expected) << c.name;
    }
}

TEST_F(DeviceUtilityTest, SystemBarsAndScaleComeFromTheNativeSide)
{
    screenUtility->SetSystemBarsInsets({24, 0, 48, 0});
    EXPECT_EQ(ScreenUtility().GetSystemBarsInsets(), (Insets{24, 0, 48, 0}));
    // No density has been set yet, and the scale is then 1.
    EXPECT_EQ(ScreenUtility().GetScreenScale(), 1.0f);
    screenUtility->SetDensity(2.75f);
    EXPECT_EQ(ScreenUtility().GetScreenScale(), 2.75f);
    EXPECT_EQ((Insets{80, 10, 0, 0}).ToString(), "Top: 80, Right: 10, Bottom: 0, Left: 0");
}

TEST(CanvasSafeAreaApplierTest, PanelLayoutKeepsThePanelInsideTheInsets)
{
    // Insets are in pixels and are divided by the scale: 100 / 2 makes the panel 50 narrower, and
    // its centre moves left by half of that, 25.
    const auto sides = CanvasSafeAreaApplier::ComputeLayout(Insets{0, 100, 0, 0}, 2.0f);
    EXPECT_EQ(sides.sizeDelta.x, -50.0f);
    EXPECT_EQ(sides.anchoredPosition.x, -25.0f);
    EXPECT_EQ(sides.sizeDelta.y, 0.0f);

    // Opposite sides add up in the size and work against each other in the position: the height
    // shrinks by 80 + 20 = 100, and the centre moves by (20 - 80) / 2 = -30. The left inset of 30
    // moves it 15 to the right.
    const auto vertical = CanvasSafeAreaApplier::ComputeLayout(Insets{80, 0, 20, 30}, 1.0f);
    EXPECT_EQ(vertical.sizeDelta.x, -30.0f);
    EXPECT_EQ(vertical.sizeDelta.y, -100.0f);
    EXPECT_EQ(vertical.anchoredPosition.x, 15.0f);
    EXPECT_EQ(vertical.anchoredPosition.y, -30.0f);
}

TEST_F(DeviceUtilityTest, VolumeIsARatioAndZeroWithoutARange)
{
    struct Case
    {
        int volume;
        int maxVolume;
        float expected;
    };
    // A maximum of zero or less gives 0 with no division: 0 / 0 would be NaN, 5 / 0 infinite and 3
    // / -1 negative.
    const std::vector<Case> cases = {
        {10, 15, 10.0f / 15.0f}, {15, 15, 1.0f}, {0, 15, 0.0f}, {5, 0, 0.0f}, {0, 0, 0.0f}, {3, -1, 0.0f}};
    for (const Case& c : cases)
    {
        sound->SetVolume(c.volume, c.maxVolume);
        const float volume = SoundUtility::Instance().Volume();
        EXPECT_FALSE(std::isnan(volume));
        EXPECT_EQ(volume, c.expected) << c.volume << " / " << c.maxVolume;
    }
    // Muting is a flag of its own. The last case left a volume of 0, and that alone does not count
    // as muted.
    EXPECT_FALSE(SoundUtility::Instance().IsMuted());
    sound->SetMuted(true);
    EXPECT_TRUE(SoundUtility::Instance().IsMuted());
}

TEST_F(DeviceUtilityTest, PreferencesReadTheSettingsStoreWithEmptyAndMinusOneDefaults)
{
    AppUtility utility;
    // A missing string reads as empty and a missing number as -1, which keeps "not set" apart from
    // a stored 0.
    EXPECT_EQ(utility.GetCachedStringValue("IABTCF_TCString"), "");
    EXPECT_EQ(utility.GetCachedIntValue("IABTCF_gdprApplies"), -1);
    engine::SettingsStore::Current().SetString("IABTCF_TCString", "CPzX");
    engine::SettingsStore::Current().SetInt("IABTCF_gdprApplies", 1);
    EXPECT_EQ(utility.GetCachedStringValue("IABTCF_TCString"), "CPzX");
    EXPECT_EQ(utility.GetCachedIntValue("IABTCF_gdprApplies"), 1);
    // Each read goes to the native side again, so values written in between are seen at once. The
    // default of -1 is handed down with the call.
    EXPECT_EQ(appUtility->Calls().Calls(), (std::vector<std::string>{
                                               "GetPreferenceString(IABTCF_TCString)",
                                               "GetPreferenceInt(IABTCF_gdprApplies, -1)",
                                               "GetPreferenceString(IABTCF_TCString)",
                                               "GetPreferenceInt(IABTCF_gdprApplies, -1)",
                                           }));
}

TEST_F(DeviceUtilityTest, ForceCrashLogsAndEndsTheProcess)
{
    // The threadsafe style runs the test binary afresh for the dying child instead of going on
    // from a bare fork, which matters if other threads are running. The expected text is matched
    // against the child's error output.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(AppUtility().ForceCrash("boom from the debug panel"),
                 "ForceCrash: boom from the debug panel");
}

TEST_F(DeviceUtilityTest, NativePauseLogsOnlyOnAChange)
{
    Tarvel::Logger();  // created before the capture so its start-up lines stay out
    // The pause flag is static and may be left over from earlier code in the process. It is
    // brought to a known state before the capture, as a change would write a line.
    AppNativePauseUtility::SetNativePause(false);
    engine::LogCapture capture;
    AppNativePauseUtility::SetNativePause(true);
    AppNativePauseUtility::SetNativePause(true);
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{"Tarvel:E: Native pausing on Android not implemented"}));
    EXPECT_TRUE(AppNativePauseUtility::IsNativePaused());
    AppNativePauseUtility::SetNativePause(false);
    // Going back to false is a change as well, so it adds the second line; the repeated true above
    // added none.
    EXPECT_EQ(capture.Texts().size(), 2u);
    EXPECT_FALSE(AppNativePauseUtility::IsNativePaused());
}

TEST_F(DeviceUtilityTest, MissingResourceTemplateIsNamedInTheError)
{
    Tarvel::Logger();
    engine::LogCapture capture;
    // A missing template gives null and exactly one error, which names both the wanted type and
    // the template.
    EXPECT_EQ(ResourcesUtility::LoadAndInstantiate<DevelopmentBuild>("NoSuchTemplate"), nullptr);
    ASSERT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("DevelopmentBuild"));
    EXPECT_TRUE(capture.Contains("\"NoSuchTemplate\""));
}

TEST(EnumerationsUtilityTest, OrientationNames)
{
    using vendors::ScreenOrientation;
    // Landscape and LandscapeLeft are one value, and the name given for it is LandscapeLeft.
    EXPECT_EQ(EnumerationsUtility::GetName(ScreenOrientation::Landscape), "LandscapeLeft");
    EXPECT_EQ(EnumerationsUtility::GetName(ScreenOrientation::Portrait), "Portrait");
    EXPECT_EQ(EnumerationsUtility::GetName(ScreenOrientation::LandscapeRight), "LandscapeRight");
    // A value without a name comes out as its number.
    EXPECT_EQ(EnumerationsUtility::GetName(static_cast<ScreenOrientation>(9)), "9");
}

}  // namespace
}  // namespace tarvel
