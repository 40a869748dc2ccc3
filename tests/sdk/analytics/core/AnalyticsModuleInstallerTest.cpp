// The analytics module's start-up: vendor installers, the start of their services by priority, the
// category hooks of each successful vendor in their fixed order, and reports reaching the adapters.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "sdk/analytics/core/AbstractAnalyticsInstaller.h"
#include "sdk/analytics/core/AnalyticsModuleInstaller.h"
#include "sdk/analytics/core/IAnalyticsManager.h"
#include "sdk/analytics/game/CommonEvents.h"
#include "sdk/analytics/user/AbstractUserAnalytics.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "tests/sdk/analytics/support/AnalyticsFixture.h"

namespace analyticstest
{
namespace
{

using tarvel::InitializationStatus;
using tarvel::Tarvel;

// Drives the module's start-up with four fake vendors and records everything that happens in this
// one journal. Services add a line when they are started, installers add one from their category
// hooks, and the user adapters add one when the device profile arrives, so the order of lines
// shows how the vendors interleave. The fixture runs the module's entry point and adds the
// installers; the test then calls Initialize and steps frames until start-up is done. The journal
// is global, so each SetUp has to clear it.
std::vector<std::string> gJournal;

// Each vendor needs its own service type and settings record type.
template <int N>
struct VendorRecord
{
};

class AlphaService : public RecordingService
{
public:
    AlphaService() : RecordingService("Alpha") {}
    void Initialize(bool tracking) override
    {
        // Written before the base call, so the start line stands ahead of any hook lines that a
        // status reported from within that call sets off.
        gJournal.push_back("start Alpha");
        RecordingService::Initialize(tracking);
    }
};
class CharlieService : public RecordingService
{
public:
    // With a failed start this vendor leaves just its start line in the journal, until the test
    // reports a success on its behalf.
    CharlieService() : RecordingService("Charlie") { reportOnStart = InitializationStatus::Failed; }
    void Initialize(bool tracking) override
    {
        gJournal.push_back("start Charlie");
        RecordingService::Initialize(tracking);
    }
};
class InHouseService : public RecordingService
{
public:
    // The 10 puts this service ahead of Alpha, although Alpha's class name sorts first and its
    // installer is added first.
    InHouseService() : RecordingService("InHouse", 10) {}
    void Initialize(bool tracking) override
    {
        gJournal.push_back("start InHouse");
        RecordingService::Initialize(tracking);
    }
};
// Has no journal line of its own. That it was left out shows in the expected journal and in
// Resolve returning nothing for it.
class UnconfiguredService : public RecordingService
{
};

class UserRecorder : public tarvel::AbstractUserAnalytics
{
public:
    // The base gets a null vendor service, which works here because the override below writes to
    // the journal and sends nothing.
    explicit UserRecorder(std::string name) : AbstractUserAnalytics(nullptr), name_(std::move(name)) {}
    void SendUserInfo(const tarvel::UserAnalyticsInfo&, const tarvel::JsonObject&) override
    {
        gJournal.push_back("user info " + name_);
    }

private:
    std::string name_;
};

// Overrides eight category hooks and notes each under the vendor's service name. Only the game and
// user hooks also add an adapter, since the test follows level reports and the device profile
// through to the end. TRecord carries no data and serves to keep the vendors' types apart.
template <class TRecord, class TService>
class VendorInstaller : public tarvel::AbstractAnalyticsInstaller<TRecord, TService>
{
    using Base = tarvel::AbstractAnalyticsInstaller<TRecord, TService>;

public:
    explicit VendorInstaller(std::shared_ptr<TRecord> record) : Base(std::move(record)) {}

protected:
    // The explicit this-> is required: Service() comes from a base that depends on the template
    // parameters, so a bare name would not be looked up there.
    void Note(const char* hook) { gJournal.push_back(this->Service()->ServiceName() + " " + hook); }
    // Overridden so that an unwanted call would show: an "ads" line in the journal breaks the
    // comparison with the expected list.
    void InstallAnalyticsMediationAds(const std::shared_ptr<tarvel::IAnalyticsMediationAdsService>&) override
    {
        Note("ads");
    }
    void InstallAnalyticsGame(const std::shared_ptr<tarvel::IAnalyticsGameService>& service) override
    {
        Note("game");
        // The adapter needs both services: the category service that reports levels to it, and the
        // vendor's own service that it sends through.
        service->AddAnalyticsGame(std::make_shared<RuleAdapter>(service, this->Service()));
    }
    void InstallAnalyticsUser(const std::shared_ptr<tarvel::IAnalyticsUserService>& service) override
    {
        Note("user");
        service->AddAnalyticsUser(std::make_shared<UserRecorder>(this->Service()->ServiceName()));
    }
    void InstallAnalyticsIap(const std::shared_ptr<tarvel::IAnalyticsInAppPurchasesService>&) override
    {
        Note("iap");
    }
    void InstallAnalyticsCrossPromoAds(
        const std::shared_ptr<tarvel::IAnalyticsCrossPromoAdsService>&) override
    {
        Note("crosspromo");
    }
    void InstallApplicationHealthAnalytics(
        const std::shared_ptr<tarvel::IApplicationHealthAnalyticsService>&) override
    {
        Note("health");
    }
    void InstallDeepLinkAnalytics(const std::shared_ptr<tarvel::IDeepLinkAnalyticsService>&) override
    {
        Note("deeplink");
    }
    void InstallRemotesAnalytics(const std::shared_ptr<tarvel::IRemoteConfigAnalyticsService>&) override
    {
        Note("remotes");
    }
};

}  // namespace
}  // namespace analyticstest

namespace analyticstest
{
namespace
{

class AnalyticsModuleInstallerTest : public AnalyticsFixture
{
protected:
    void SetUp() override
    {
        AnalyticsFixture::SetUp();
        gJournal.clear();
        tarvel::AnalyticsModuleInstaller::RegisterEntryPoint();
        // Has to follow the registration above, or this run would not include the module's entry
        // point. The installers are added afterwards but still before Initialize.
        tarvel::ModuleEntryPoints::RunBeforeSceneLoad();
        auto& locator = Tarvel::ServiceLocator();
        // The installers go in as Alpha, Charlie, InHouse, while the expected start order is
        // InHouse, Alpha, Charlie, so a start in order of adding would fail the test.
        locator.AddInstaller(std::make_shared<VendorInstaller<VendorRecord<1>, AlphaService>>(
            std::make_shared<VendorRecord<1>>()));
        locator.AddInstaller(std::make_shared<VendorInstaller<VendorRecord<2>, CharlieService>>(
            std::make_shared<VendorRecord<2>>()));
        locator.AddInstaller(std::make_shared<VendorInstaller<VendorRecord<3>, InHouseService>>(
            std::make_shared<VendorRecord<3>>()));
        // No settings record in this build: skipped without a word.
        locator.AddInstaller(
            std::make_shared<VendorInstaller<VendorRecord<4>, UnconfiguredService>>(nullptr));
    }
    // Steps at most 30 frames of 1/120 s, a quarter of a second of game time, and returns the
    // final state. A start-up that never finishes therefore fails the caller's assertion instead
    // of hanging the test.
    bool RunUntilInitialized()
    {
        for (int i = 0; i < 30 && !Tarvel::IsInitialized(); ++i)
            engine::Runtime::Frame(1.0f / 120.0f);
        return Tarvel::IsInitialized();
    }
};

TEST_F(AnalyticsModuleInstallerTest, SuccessfulVendorsRegisterTheirAdaptersInTheFixedOrder)
{
    Tarvel::Initialize();
    ASSERT_TRUE(RunUntilInitialized());
    // The device profile follows once the native facts are in (on the plugin's thread) and the main
    // thread has built it.
    for (int i = 0; i < 1000 && gJournal.back() != "user info Alpha"; ++i)
    {
        // The sleep gives the plugin's thread real time to deliver its facts, and the frame lets
        // the main thread pick them up. After 1000 rounds the loop gives up, and the comparison
        // below then shows the missing lines.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::Runtime::Frame(1.0f / 120.0f);
    }

    // Seven hook lines stand between "start InHouse" and "start Alpha": a vendor's adapters are
    // all in place before the next service starts. The user info lines come last and follow the
    // order in which the user adapters were added.
    const std::vector<std::string> expected{
        // Priority first, then class name; each vendor's hooks right at its success. Mediation ads are
        // skipped: no advertising settings record is bound.
        "start InHouse",      "InHouse game",    "InHouse user",     "InHouse iap",
        "InHouse crosspromo", "InHouse health",  "InHouse deeplink", "InHouse remotes",
        "start Alpha",        "Alpha game",      "Alpha user",       "Alpha iap",
        "Alpha crosspromo",   "Alpha health",    "Alpha deeplink",   "Alpha remotes",
        "start Charlie",                          // failed: no adapters
        "user info InHouse",  "user info Alpha",  // once the last service reported, failed or not
    };
    EXPECT_EQ(gJournal, expected);
    EXPECT_TRUE(log.Contains("CharlieService"));  // the failure is logged by the initializer
    EXPECT_FALSE(Tarvel::ServiceLocator().Resolve<UnconfiguredService>());

    auto manager = Tarvel::ServiceLocator().Resolve<tarvel::IAnalyticsManager>();
    ASSERT_TRUE(manager);
    // One failed vendor does not keep the manager from counting as initialized.
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(Tarvel::Instance().RootObject()->GetTransform().Find("AnalyticsManager"));

    auto alpha = Tarvel::ServiceLocator().Resolve<AlphaService>();
    auto charlie = Tarvel::ServiceLocator().Resolve<CharlieService>();
    // Goes from the static facade through the game service to each adapter added by a "game" hook.
    // Level 5 is a multiple of five and above the initial last level 0, so Alpha sends it; Charlie
    // has no adapter yet.
    tarvel::CommonEvents::NotifyLevelCompleted(5, "loc", true);
    EXPECT_EQ(alpha->sent, std::vector<std::string>{"complete5"});

    // A failed vendor stays subscribed: a later success still installs its adapters.
    gJournal.clear();
    // No frame is run before the next check, so the hooks must run inside this call.
    charlie->Report(InitializationStatus::Success);
    EXPECT_EQ(gJournal.front(), "Charlie game");
    // The level has to be above the 5 reported earlier, or the adapters would hold it back.
    // Charlie's list then holds level 10 alone: what was reported before its adapter existed is
    // not replayed.
    tarvel::CommonEvents::NotifyLevelCompleted(10, "loc", true);
    EXPECT_EQ(charlie->sent, std::vector<std::string>{"complete10"});
}

}  // namespace
}  // namespace analyticstest
