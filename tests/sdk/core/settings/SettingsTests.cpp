// The settings asset: the shipped file, a missing or wrong asset, the derived accessors and the
// log-level override kept in the settings store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/AssetStore.h"
#include "sdk/core/CoreTypes.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "tests/support/TestPaths.h"

namespace
{

using tarvel::AdType;
using tarvel::LogLevel;
using tarvel::Settings;
using tarvel::Tarvel;

// Taken from LoggingSettings itself, so the entries written here sit under the same key the
// override is read from.
constexpr std::string_view kKey = tarvel::LoggingSettings::kLogLevelKey;

// Strips the logger's tag so that tests compare bare messages. "Tarvel:W: native 0" becomes
// "native 0": the colon after "Tarvel" has no space behind it, so the first match is the one after
// the level letter.
std::vector<std::string> Messages(const engine::LogCapture& capture, engine::LogLevel level)
{
    std::vector<std::string> out;
    for (const std::string& text : capture.Texts(level))
    {
        const size_t colon = text.find(": ");
        // A text without the separator is kept whole. The check is needed because npos + 2 wraps
        // round to 1, and substr would then drop the first character without an error.
        out.push_back(colon == std::string::npos ? text : text.substr(colon + 2));
    }
    return out;
}

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        Tarvel::Reset();
        tarvel::RegisterCoreTypes();
        // Install hands back the store it replaces. The fixture owns that one until TearDown puts
        // it back, so overrides written by a test never reach the stores of other tests.
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::AssetStore::SetContentRoot(testsupport::SourceDir() / "content");
    }
    void TearDown() override
    {
        Tarvel::Reset();
        engine::Runtime::Shutdown();
        // The content root is static state, and the missing-asset test points it at a temporary
        // folder. Setting it again here keeps that folder from leaking into tests outside this
        // fixture.
        engine::AssetStore::SetContentRoot(testsupport::SourceDir() / "content");
        engine::SettingsStore::Install(std::move(previousStore));
    }

    engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

    // A member, so it is built before SetUp runs. A test that expects no lines at all therefore
    // also covers whatever SetUp logs.
    engine::LogCapture capture;
    std::unique_ptr<engine::SettingsStore> previousStore;
};

TEST_F(SettingsTest, ShippedAssetLoadsWithEveryRecordAtItsDefaultsButThePrivacyLinks)
{
    std::shared_ptr<Settings> loaded = Settings::Instance();
    EXPECT_FALSE(Settings::IsMissing());
    // The streamed front() is evaluated only when the expectation fails, that is when there is at
    // least one line, so it does not touch an empty list.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Texts().front();
    EXPECT_EQ(loaded->PrivacyPolicySettings().PrivacyPolicyLink(), "https://hillshot.example.com/privacy");
    EXPECT_EQ(loaded->PrivacyPolicySettings().TermsLink(), "https://hillshot.example.com/terms");
    // The build's own links aside, every value is the record's default.
    nlohmann::ordered_json shipped = nlohmann::ordered_json::parse(engine::AssetStore::Serialize(*loaded));
    // The two link fields are blanked to match a fresh object. Any other field that differs from
    // its default still fails the comparison below, and since ordered_json keeps objects as
    // sequences, a different key order fails it too.
    shipped["fields"]["PrivacyPolicySettings"]["_androidPrivacyPolicyLink"] = "";
    shipped["fields"]["PrivacyPolicySettings"]["_androidTermsLink"] = "";
    Settings fresh;
    EXPECT_EQ(shipped, nlohmann::ordered_json::parse(engine::AssetStore::Serialize(fresh)));

    // The raw text is searched as well, because an object equal to the defaults does not show
    // which records the file really spells out.
    std::ifstream file(testsupport::SourceDir() / "content/resources/TarvelSDKSettings.json");
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named text instead of reading the file.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* record :
         {"AppIconTexture", "CoreSettings", "PrivacyPolicySettings", "LoggingSettings", "AnalyticsSettings",
          "FacebookSDKSettings", "GameAnalyticsSettings", "AppMetricaSettings", "FirebaseSettings",
          "AppsFlyerSettings", "OrvantaSettings", "AdvertisingSettings", "IronSourceSettings",
          "AppLovinSdkSettings", "CrossPromoSettings", "RemoteConfigSettings", "AdMobSettings",
          "AmazonSettings"})
    {
        // The quotes make the name match as a whole JSON string and not as part of a longer one.
        // If the file cannot be opened, the text is empty and every name is reported.
        EXPECT_NE(text.find('"' + std::string(record) + '"'), std::string::npos) << record;
    }
}

TEST_F(SettingsTest, DefaultsOfAFreshAsset)
{
    Settings s;
    EXPECT_TRUE(s.CoreSettings().IsPrivacyPolicyEnabled() && s.CoreSettings().UseInAppWebPresenter());
    EXPECT_FALSE(s.CoreSettings().IsDebugEnabled() || s.CoreSettings().IsInAppPurchaseEnabled());
    EXPECT_EQ(s.LoggingSettings().ReleaseBuildLogLevel(), LogLevel::Warning);
    EXPECT_EQ(s.LoggingSettings().EditorLogLevel(), LogLevel::Info);
    EXPECT_FALSE(s.AnalyticsSettings().IsAnyAnalyticsEnabled());
    EXPECT_EQ(s.OrvantaSettings().PlatformServerName(), "EU1");
    EXPECT_TRUE(s.AdvertisingSettings().IsAdAutoLoadingEnabled());
    EXPECT_EQ(s.AdvertisingSettings().SupportedAdModules(),
              AdType::RewardedVideo | AdType::Interstitial | AdType::Banner);
    EXPECT_EQ(s.CrossPromoSettings().SupportedAdModules(), AdType::Banner | AdType::InGameAds);
    EXPECT_EQ(s.CrossPromoSettings().GetBannerSettings().refreshTime, 60.0f);
    EXPECT_EQ(s.IronSourceSettings().GetBannerSize(), tarvel::IronSourceSettings::BannerSize::Smart);
    EXPECT_EQ(s.AppLovinSdkSettings().AppLovinBannerPosition(),
              tarvel::AppLovinSdkSettings::BannerPosition::BottomCenter);
    // Must stay a reference. The lookup below returns a pointer into this same list, so comparing
    // it with &units[1] would fail on a copy.
    const auto& units = s.AppLovinSdkSettings().AdModulesSettings();
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].adType, AdType::Banner);
    EXPECT_EQ(units[1].adType, AdType::Interstitial);
    EXPECT_EQ(units[2].adType, AdType::RewardedVideo);
    EXPECT_EQ(s.AppLovinSdkSettings().GetAdModuleSettingsForAdType(AdType::Interstitial), &units[1]);
    EXPECT_EQ(s.AppLovinSdkSettings().GetAdModuleSettingsForAdType(AdType::InGameAds), nullptr);
}

TEST_F(SettingsTest, DerivedAccessors)
{
    Settings s;
    EXPECT_TRUE(
        s.AppMetricaSettings().IsEventEnabled(tarvel::AppMetricaSettings::PurchasesEvents::PurchaseFailed));
    // 3 is bits 1 and 2, both on by default. 5 is bits 1 and 4, and fails because bit 4 is off
    // even though bit 1 is on.
    EXPECT_TRUE(s.GameAnalyticsSettings().IsEventEnabled(
        static_cast<tarvel::GameAnalyticsSettings::AnalyticsTypes>(3)));
    EXPECT_FALSE(s.GameAnalyticsSettings().IsEventEnabled(
        static_cast<tarvel::GameAnalyticsSettings::AnalyticsTypes>(5)))
        << "every given bit is needed";

    tarvel::AdvertisingSettings& ads = s.AdvertisingSettings();
    // Advertising drops InGameAds from the mask, so only Banner reads back, while the cross-promo
    // settings list InGameAds among their defaults.
    ads.SetSupportedAdModules(AdType::Banner | AdType::InGameAds);
    EXPECT_EQ(ads.SupportedAdModules(), AdType::Banner);
    EXPECT_TRUE(ads.IsAdTypeEnabled(AdType::Banner));
    EXPECT_FALSE(ads.IsAdTypeEnabled(AdType::Banner | AdType::Interstitial));
    std::vector<AdType> allowance;
    ads.OnAdLoadingAllowanceChanged().Add([&](AdType t) { allowance.push_back(t); });
    // This event fires on each call, even when the value stays the same, hence two entries. Banner
    // remains a supported type but is not in the loading mask, so it cannot be loaded.
    ads.SetLoadingAdTypes(AdType::RewardedVideo);
    ads.SetLoadingAdTypes(AdType::RewardedVideo);
    EXPECT_EQ(allowance, (std::vector<AdType>{AdType::RewardedVideo, AdType::RewardedVideo}));
    EXPECT_FALSE(ads.IsAdTypeCanBeLoaded(AdType::Banner));

    std::vector<bool> debug;
    s.CoreSettings().OnDebugAvailabilityStatusChanged().Add([&](bool on) { debug.push_back(on); });
    // Unlike the loading event, this one fires on a change only: false equals the default, the
    // first true is reported and the second true is silent.
    s.CoreSettings().SetIsDebugEnabled(false);
    s.CoreSettings().SetIsDebugEnabled(true);
    s.CoreSettings().SetIsDebugEnabled(true);
    EXPECT_EQ(debug, (std::vector<bool>{true}));

    Settings::SetInstance(std::make_shared<Settings>());
    s.PrivacyPolicySettings().SetPrivacyPolicyTexts(nullptr);
    EXPECT_EQ(Messages(capture, engine::LogLevel::Error),
              (std::vector<std::string>{"Texts overrides object is null!"}));
}

// A data asset of another type, to stand under the settings asset's name.
class OtherAsset : public engine::DataAsset
{
public:
    static void Reflect(engine::TypeBuilder<OtherAsset>& t)
    {
        t.Name("tests::OtherAsset").Base<engine::DataAsset>();
    }
};

TEST_F(SettingsTest, MissingOrWrongAssetIsOneErrorAndStopsStartUp)
{
    // Registered so that the type name in the file below belongs to a real data asset, which makes
    // the second pass a type mismatch and not an unknown name.
    engine::TypeRegistry::Register<OtherAsset>();
    for (bool wrongType : {false, true})
    {
        SCOPED_TRACE(wrongType ? "wrong type" : "missing");
        // Each pass needs a fresh facade and an empty capture, or the error count at the end would
        // include the previous pass.
        Tarvel::Reset();
        capture.Clear();
        const std::filesystem::path root = testsupport::MakeTempDir("sdk-settings");
        if (wrongType)
        {
            std::filesystem::create_directories(root / "resources");
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before anything tries to load it.
            std::ofstream(root / "resources/TarvelSDKSettings.json")
                << R"({"type": "tests::OtherAsset", "fields": {}})";
        }
        engine::AssetStore::SetContentRoot(root);

        bool started = false;
        Tarvel::OnInitializationStarted().Add([&] { started = true; });
        Tarvel::Initialize();
        // Start-up advances with frames, so a few are run to show that it stays stopped and is not
        // merely late.
        engine::Runtime::RunFrames(5);
        EXPECT_TRUE(Settings::IsMissing());
        EXPECT_FALSE(Tarvel::IsInitialized());
        EXPECT_FALSE(started);
        Tarvel::Settings().CoreSettings();  // the defaults stand in
        const auto errors = Messages(capture, engine::LogLevel::Error);
        // Initialize, IsMissing and the Settings call above all meet the bad asset, yet the error
        // must appear once. Other errors are not counted here.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), "TarvelSDKSettings missing or of wrong type"), 1);
    }
}

struct OverrideCase
{
    std::optional<std::string> stored;  // nothing: no key
    std::optional<int> overridden;      // the parsed override
    LogLevel current;
};

TEST_F(SettingsTest, LogLevelOverrideIsReadByNameInAnyCaseOrAsANumber)
{
    // Rows without a parsed override fall back to Warning, which is the default release level and
    // not the editor's Info. A number needs no named level: "7" is kept as 7.
    const OverrideCase cases[] = {
        {std::nullopt, std::nullopt, LogLevel::Warning},
        {"error", 2, LogLevel::Error},
        {"ERROR", 2, LogLevel::Error},
        {"Info", 0, LogLevel::Info},
        {"none", 255, LogLevel::None},
        {"7", 7, static_cast<LogLevel>(7)},
        {"abc", std::nullopt, LogLevel::Warning},
        {"", std::nullopt, LogLevel::Warning},
    };
    // One object serves all rows, so the override has to be read from the store on each call; a
    // value cached from the first row would fail the later ones.
    tarvel::LoggingSettings logging;
    for (const OverrideCase& c : cases)
    {
        SCOPED_TRACE(c.stored.value_or("<no key>"));
        // Clears the previous row's entry, so that a row with nothing stored really runs without
        // the key.
        Store().DeleteKey(kKey);
        if (c.stored)
        {
            Store().SetString(kKey, *c.stored);
        }
        const std::optional<LogLevel> overridden = logging.OverridenLogLevel();
        EXPECT_EQ(overridden.has_value(), c.overridden.has_value());
        // The expectation above does not stop the test on a mismatch, so both sides are checked
        // before they are dereferenced.
        if (overridden && c.overridden)
        {
            EXPECT_EQ(static_cast<int>(*overridden), *c.overridden);
        }
        EXPECT_EQ(logging.CurrentLogLevel(), c.current);
        EXPECT_EQ(logging.IsExternalSdkInfoLogEnabled(), c.current == LogLevel::Info);
    }
}

TEST_F(SettingsTest, SettingTheOverrideStoresTheNameOrDeletesTheKey)
{
    struct Case
    {
        std::optional<LogLevel> level;
        std::optional<std::string> stored;
    };
    const Case cases[] = {
        {LogLevel::Error, "Error"},        {static_cast<LogLevel>(7), "7"},
        {LogLevel::Warning, std::nullopt},  // the release level
        {LogLevel::Info, "Info"},          {std::nullopt, std::nullopt},
    };
    tarvel::LoggingSettings logging;
    for (const Case& c : cases)
    {
        // An old value is put there first, so a row that expects no key proves a deletion, and the
        // other rows prove an overwrite. Warning deletes the key because it equals the release
        // level and overrides nothing.
        Store().SetString(kKey, "stale");
        logging.SetOverridenLogLevel(c.level);
        EXPECT_EQ(Store().HasKey(kKey), c.stored.has_value());
        if (c.stored)
        {
            EXPECT_EQ(Store().GetString(kKey), *c.stored);
        }
    }
}

TEST_F(SettingsTest, TheSdkLoggerTakesItsThresholdFromTheOverride)
{
    struct Case
    {
        const char* stored;
        std::vector<engine::LogLevel> printed;
    };
    // A line is printed when its level is at or above the threshold. Error is 2, so a threshold of
    // 7 silences even errors, while "abc" is not a level and leaves the default Warning.
    const Case cases[] = {
        {"error", {engine::LogLevel::Error}},
        {"7", {}},
        {"abc", {engine::LogLevel::Warning, engine::LogLevel::Error}},
        {"info", {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // Drops the logger made for the previous row. The next one is created by the first Logger
        // call below, when the settings and this row's override are already in place.
        Tarvel::Reset();
        Settings::SetInstance(std::make_shared<Settings>());
        Store().SetString(kKey, c.stored);
        capture.Clear();
        Tarvel::Logger().LogInfo("i");
        Tarvel::Logger().LogWarning("w");
        Tarvel::Logger().LogError("e");
        std::vector<engine::LogLevel> printed;
        for (const auto& line : capture.Lines())
        {
            printed.push_back(line.level);
        }
        EXPECT_EQ(printed, c.printed);
    }
}

}  // namespace
