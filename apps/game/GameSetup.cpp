#include "apps/game/GameSetup.h"

#include <cstdlib>
#include <set>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "apps/game/AdStandInScreen.h"
#include "apps/game/EventLogAnalyticsInstaller.h"
#include "apps/game/SessionReport.h"
#include "apps/game/StoreStandInScreen.h"

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ContentSceneSource.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/ValueCodec.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/inapp/InAppController.h"
#include "game/inapp/InAppData.h"
#include "game/utils/TimerExtension.h"
#include "sdk/advertising/AdvertisingModuleInstaller.h"
#include "sdk/advertising/AppLovinInstaller.h"
#include "sdk/analytics/core/AnalyticsModuleInstaller.h"
#include "sdk/anrchecker/AnrCheckerInitializer.h"
#include "sdk/appmetrica/AppMetricaAnalyticsConfiguration.h"
#include "sdk/appsflyer/AppsFlyerInstaller.h"
#include "sdk/appsflyer/AppsFlyerPurchaseConnectorConfiguration.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/debug/DebugConfiguration.h"
#include "sdk/facebook/FacebookAnalyticsConfiguration.h"
#include "sdk/facebookadsadapter/FacebookAdsAdapterConfiguration.h"
#include "sdk/firebase/FirebaseAnalyticsConfiguration.h"
#include "sdk/firebase_remoteconfig/FirebaseRemoteConfigConfigurator.h"
#include "sdk/gameanalytics/GameAnalyticsConfiguration.h"
#include "sdk/orvanta/OrvantaConfiguration.h"
#include "sdk/privacypolicy/PrivacyPolicyModuleConfiguration.h"
#include "sdk/remoteconfig/IRemoteConfig.h"
#include "sdk/remoteconfig/RemoteConfigConfiguration.h"
#include "sdk/webpresenter/WebPresenterConfiguration.h"
#include "vendors/EventJournal.h"
#include "vendors/anrchecker/AnrWatchdogNative.h"
#include "vendors/anrchecker/AnrWatchdogStandInFactory.h"
#include "vendors/appsflyer/AppsFlyerNative.h"
#include "vendors/appsflyer/AppsFlyerSdkStandIn.h"
#include "vendors/mediation/MediationSdkStandIn.h"
#include "vendors/store/StoreStandIn.h"

namespace gameapp
{

namespace
{

constexpr int kBootSceneIndex = 0;
// SetUpGame only prepares and checks this scene; it does not load it.
constexpr int kGameSceneIndex = 1;

// A build.json file is what marks a content folder. The error_code overload makes a missing or
// unreadable path count as false instead of throwing.
bool HoldsContent(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "build.json", error);
}

// The formats a mode names; false for a word that is none of them.
bool ParseAdsMode(std::string_view mode, std::set<vendors::MediationAdFormat>& formats)
{
    // Cleared first, so earlier contents do not leak into the answer. After a false return the set
    // may still hold the words read before the wrong one: "rewarded,x" leaves the rewarded format
    // in it.
    formats.clear();
    if (mode == "none")
        return true;
    if (mode == "all")
    {
        formats = {vendors::MediationAdFormat::Rewarded, vendors::MediationAdFormat::Interstitial,
                   vendors::MediationAdFormat::Banner};
        return true;
    }
    size_t start = 0;
    // The <= lets an empty last word be read and refused. For "banner," the second round starts at
    // 7, the string's size, finds an empty word and returns false; an empty mode fails the same
    // way. "none" and "all" count only when they stand alone.
    while (start <= mode.size())
    {
        const size_t comma = mode.find(',', start);
        const std::string_view word =
            mode.substr(start, comma == std::string_view::npos ? mode.npos : comma - start);
        if (word == "rewarded")
            formats.insert(vendors::MediationAdFormat::Rewarded);
        else if (word == "interstitial")
            formats.insert(vendors::MediationAdFormat::Interstitial);
        else if (word == "banner")
            formats.insert(vendors::MediationAdFormat::Banner);
        else
            return false;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return true;
}

}  // namespace

// Uses the same parser as ConfigureSdk, so both accept the same words. Check a mode with this
// before calling SetUpGame, which does not report a wrong word.
bool IsAdsMode(std::string_view mode)
{
    std::set<vendors::MediationAdFormat> formats;
    return ParseAdsMode(mode, formats);
}

namespace
{

// The attribution stand-in answers its start with the conversion payload and deep link found in the data
// folder, as an install from a campaign would.
void ConfigureAttribution(const std::filesystem::path& dataDir)
{
    auto sdk = std::make_shared<vendors::AppsFlyerSdkStandIn>();
    if (auto conversion = engine::JsonFile::ReadText(dataDir / "appsflyer_conversion.json"))
        sdk->conversionOnStart = *conversion;
    if (auto deepLink = engine::JsonFile::ReadText(dataDir / "appsflyer_deeplink.json"))
        sdk->deepLinkOnStart = vendors::DeepLinkEventArgs{vendors::DeepLinkStatus::FOUND, *deepLink};
    vendors::AppsFlyerNative::Install(sdk);
}

// The desktop game is built with the in-house and attribution vendors on; their SDKs are stand-ins.
void EnableVendorAnalytics()
{
    std::shared_ptr<tarvel::Settings> settings = tarvel::Settings::Instance();
    const engine::TypeInfo* type = engine::TypeRegistry::Find<tarvel::Settings>();
    // Without loaded settings or a registered type the switches stay as they are, and nothing is
    // logged.
    if (!settings || !type)
        return;
    engine::ReadContext context("desktop vendor switches", nullptr);
    // The fields are set by name through the type's registry entry, so these keys have to match
    // the registered field names. Only the two switches are listed.
    engine::ValueCodec::ReadFields(
        *type,
        nlohmann::ordered_json::parse(
            R"({"AnalyticsSettings": {"_isOrvantaEnabled": true, "_isAppsFlyerEnabled": true}})"),
        settings.get(), context);
}

// The watchdog stand-in times the frame loop: one tick per frame.
void ConfigureAnrWatchdog()
{
    auto factory = std::make_shared<vendors::AnrWatchdogStandInFactory>();
    factory->heartbeat = true;
    vendors::AnrWatchdogNative::Install(factory);
    // The hook shares ownership of the factory and so keeps it alive. The watchdog is asked for
    // anew each frame, as there may be none yet when the hook is added and one may be made later.
    engine::Runtime::AddHook(engine::FramePhase::Input,
                             [factory]
                             {
                                 if (auto watchdog = factory->Last())
                                     watchdog->Tick();
                             });
}

// The desktop store: a euro storefront whose price tiers carry the catalogue's reference amounts (a 4.99 USD
// pack sells at 4.99 EUR, as store tiers commonly do). Each purchase waits for the player's answer in its
// dialog.
void ConfigureStore()
{
    auto store = std::make_shared<vendors::StoreStandIn>();
    store->purchasesWait = true;
    for (const auto& entry :
         engine::Resources::LoadAll<game::InAppData>(game::InAppController::ResourcesPath))
        store->products[entry->ProductId] = {entry->PriceUSD, "EUR", entry->Name};
    // The store is filled before it is installed. The dialog gets the same instance, so the
    // player's answers reach the store that holds the waiting purchases.
    vendors::StoreStandIn::Install(store);
    StoreStandInScreen::Install(store);
}

void ConfigureSdk(const std::filesystem::path& dataDir, std::string_view adsMode)
{
    auto sdk = std::make_shared<vendors::MediationSdkStandIn>();
    sdk->autoAnswer = true;
    ParseAdsMode(adsMode, sdk->filling);
    tarvel::Tarvel::ServiceLocator().Bind<vendors::IMediationSdk>().FromInstance(sdk);
    AdStandInScreen::Install(sdk);
    ConfigureStore();

    // Every vendor stand-in writes what it is asked to events.jsonl, one line per call tagged with its
    // vendor.
    const std::filesystem::path events = dataDir / "events.jsonl";
    // Set ahead of the entry points, so the journal has its file before they make their first
    // vendor calls.
    vendors::EventJournal::SetFile(events);
    // Changes the settings before the analytics entry points run, as a switch flipped after them
    // could come too late.
    EnableVendorAnalytics();
    ConfigureAttribution(dataDir);
    ConfigureAnrWatchdog();
    tarvel::AnrCheckerInitializer::RegisterEntryPoint();
    tarvel::AnalyticsModuleInstaller::RegisterEntryPoint();
    tarvel::OrvantaConfiguration::RegisterEntryPoint();
    tarvel::AppsFlyerInstaller::RegisterEntryPoint();
    tarvel::AppsFlyerPurchaseConnectorConfiguration::RegisterEntryPoint();
    // Runs after this function has returned, so the path is captured by value. The event log
    // writes to the same file as the vendor journal.
    tarvel::ModuleEntryPoints::RegisterBeforeSceneLoad(
        "EventLog",
        [events] {
            tarvel::Tarvel::ServiceLocator().AddInstaller(
                std::make_shared<EventLogAnalyticsInstaller>(events));
        });
    // Only the function's address is stored here; Configure runs when SetUpGame calls
    // RunBeforeSceneLoad. The same holds for the registrations below.
    tarvel::ModuleEntryPoints::RegisterBeforeSceneLoad("AppMetrica",
                                                       &tarvel::AppMetricaAnalyticsConfiguration::Configure);
    tarvel::ModuleEntryPoints::RegisterBeforeSceneLoad("Firebase",
                                                       &tarvel::FirebaseAnalyticsConfiguration::Configure);
    tarvel::ModuleEntryPoints::RegisterBeforeSceneLoad("Facebook",
                                                       &tarvel::FacebookAnalyticsConfiguration::Configure);
    tarvel::ModuleEntryPoints::RegisterBeforeSceneLoad("GameAnalytics",
                                                       &tarvel::GameAnalyticsConfiguration::Configure);
    tarvel::ModuleEntryPoints::RegisterBeforeSceneLoad("FacebookAdsAdapter",
                                                       &tarvel::FacebookAdsAdapterConfiguration::Configure);
    tarvel::ModuleEntryPoints::RegisterBeforeSceneLoad("Advertising",
                                                       &tarvel::AdvertisingModuleInstaller::Configure);
    tarvel::ModuleEntryPoints::RegisterBeforeSceneLoad("AppLovin", &tarvel::AppLovinInstaller::Configure);
}

}  // namespace

// Looks in three places, in this order: the environment variable, the current folder, then the
// folders above the program. An empty path means none was found.
std::filesystem::path FindContentRoot(const char* argv0)
{
    // A variable that is set decides alone: if its folder holds no content the search ends here,
    // so a mistyped path gives an error instead of a different folder. An empty value counts as
    // unset.
    if (const char* env = std::getenv("HILLSHOT_CONTENT_DIR"); env && *env)
        return HoldsContent(env) ? std::filesystem::path(env) : std::filesystem::path();
    std::error_code error;
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    if (!error && HoldsContent(cwd / "content"))
        return cwd / "content";
    if (argv0 && *argv0)
    {
        // Resolves links and relative parts, so that the walk goes up the real folders. On an
        // error the path is empty and the loop does not run.
        std::filesystem::path dir =
            std::filesystem::weakly_canonical(std::filesystem::path(argv0), error).parent_path();
        // For /work/repo/build/game this tries /work/repo/build/content, then /work/repo/content,
        // then /work/content. The root folder itself is not tried.
        for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (HoldsContent(dir / "content"))
                return dir / "content";
    }
    return {};
}

// Returns false when the content folder is missing, the game scene is unreadable or the boot scene
// does not load. What was installed up to then is not undone. The types have to be registered
// before this call.
bool SetUpGame(const char* argv0, const std::filesystem::path& dataDir, std::string_view adsMode)
{
    const std::filesystem::path content = FindContentRoot(argv0);
    if (content.empty())
    {
        // The empty path does not tell why the search failed, so the variable is read again to
        // choose between "wrong folder" and "nothing found".
        const char* env = std::getenv("HILLSHOT_CONTENT_DIR");
        if (env && *env)
            engine::Log::Error(std::string("game: no content folder at ") + env +
                               " (HILLSHOT_CONTENT_DIR names no folder holding build.json)");
        else
            engine::Log::Error(
                "game: no content folder found (set HILLSHOT_CONTENT_DIR or run from the repository)");
        return false;
    }
    engine::ContentSceneSource& scenes = engine::ContentSceneSource::Install(content);
    // Read on its own thread while the rest is set up; the check below waits for it, the load takes it.
    scenes.Prepare(kGameSceneIndex);
    engine::Log::Info("game: content " + content.string());
    engine::Input::Install();
    engine::EventSystem::Install();
    // Before any scene loads: tweens (popups, rows, toasts, slides, pulses) advance every frame, and the
    // scheduler steps ahead of every other early hook.
    engine::TweenManager::Install();
    game::TimerExtension::Initialize();

    tarvel::PrivacyPolicyModuleConfiguration::RegisterEntryPoints();
    tarvel::WebPresenterConfiguration::RegisterEntryPoints();
    tarvel::DebugConfiguration::RegisterEntryPoints();

    ConfigureSdk(dataDir, adsMode);
    // Registered now but run at the end of this function, when the boot scene is loaded.
    tarvel::ModuleEntryPoints::RegisterAfterSceneLoad("RemoteConfig",
                                                      tarvel::RemoteConfigConfiguration::Configure);
    tarvel::ModuleEntryPoints::RegisterAfterSceneLoad("FirebaseRemoteConfig",
                                                      tarvel::FirebaseRemoteConfigConfigurator::Configure);
    // Runs what was registered above for this phase, so a new before-load entry point has to be
    // registered ahead of this line.
    tarvel::ModuleEntryPoints::RunBeforeSceneLoad();
    // The boot scene starts the SDK and holds the game scene back until the player accepts the privacy popup:
    // a broken game scene must be found now, not when the player is let in.
    if (!scenes.Readable(kGameSceneIndex))
        return false;
    if (!engine::SceneManager::LoadScene(kBootSceneIndex))
    {
        engine::Log::Error("game: the boot scene (build index 0) did not load");
        return false;
    }
    SessionReport::Install();
    // Reached only with the boot scene loaded, so these steps can count on its objects.
    tarvel::ModuleEntryPoints::RunAfterSceneLoad();
    return true;
}

}  // namespace gameapp
