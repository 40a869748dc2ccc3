// The consent manager over the consent-platform stand-in: the initial flow across consent status, form
// availability and each platform outcome; the update form's single-flight flag; form numbers saved at
// once; episodes held back until analytics has started.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/analytics/user/IAnalyticsUserService.h"
#include "sdk/analytics/user/ICmpInfo.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/IModulesInitializer.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/AdMobConsentManager.h"
#include "tests/sdk/privacypolicy/ConsentFixture.h"

namespace consenttest
{
namespace
{

using Outcome = vendors::ConsentPlatformStandIn::Outcome;
using vendors::ConsentStatus;

// Stands in for the module start-up. The analyticsUp flag and the initialized event are
// independent: a test can set the flag to have analytics running from the beginning, or fire the
// event by hand to play its arrival later.
class FakeModules : public tarvel::IModulesInitializer
{
public:
    engine::Event<tarvel::ModuleType>& OnModuleInitialized() override { return initialized; }
    engine::Event<float>& ModuleInitializationProgress() override { return progress; }
    bool AddInitializer(std::shared_ptr<tarvel::IModuleInitializer>) override { return false; }
    // The co_return makes this a coroutine that ends without doing any work.
    engine::Routine InitializeAllModules() override { co_return; }
    bool IsModuleInitialized(tarvel::ModuleType module) const override
    {
        // Modules other than Analytics are reported as not initialized, whatever the flag says.
        return analyticsUp && module == tarvel::ModuleType::Analytics;
    }
    engine::Event<tarvel::ModuleType> initialized;
    engine::Event<float> progress;
    bool analyticsUp = false;
};

// The analytics user service as the consent manager reaches it; only the two consent reports matter.
class FakeAnalytics : public tarvel::IAnalyticsUserService
{
public:
    std::shared_ptr<tarvel::UserAnalyticsInfo> GetUserAnalyticsInfo() const override { return nullptr; }
    void AddAnalyticsUser(std::shared_ptr<tarvel::IAnalyticsUser>) override {}
    void SendUserInfo() override {}
    void SendTarvelSdkInited(const std::shared_ptr<const tarvel::ITarvelInitInfo>&) override {}
    void AddAnalyticsConversion(std::shared_ptr<tarvel::IAnalyticsConversion>) override {}
    void RegisterConversionSource(std::shared_ptr<tarvel::IConversionSource>) override {}
    void SendTryShowUpdateCmp(int formNum) override { attempts.push_back(formNum); }
    void SendCmpClosed(const tarvel::ICmpInfo& info) override
    {
        // The info is only borrowed for the call, so its values are copied into a record that the
        // test can read later.
        closed.push_back({info.Num(), info.TcfString(), info.AdditionalConsents()});
    }
    struct Closed
    {
        int num;
        std::string tcf;
        std::string additional;
    };
    std::vector<int> attempts;
    std::vector<Closed> closed;
};

// Adds a manager wired to the fakes and an ordered list of its events to the consent fixture.
// Tests set the platform's outcomes, start a flow, advance frames, and then compare events, saved
// form numbers and analytics reports.
class AdMobConsentManagerTest : public ConsentFixture
{
protected:
    void SetUp() override
    {
        ConsentFixture::SetUp();
        // SetUp can run more than once on the same object, as the table test does, so the events
        // of the previous case must go.
        events.clear();
        modules = std::make_shared<FakeModules>();
        analytics = std::make_shared<FakeAnalytics>();
        tarvel::IServiceLocator& locator = tarvel::Tarvel::ServiceLocator();
        // The fakes are bound before the manager is built, so they are in place whenever it
        // resolves these services.
        locator.Bind<tarvel::IModulesInitializer>().FromInstance(modules);
        locator.Bind<tarvel::IAnalyticsUserService>().FromInstance(analytics);
        manager = std::make_shared<tarvel::AdMobConsentManager>(platform);
        // The three handlers write to one list, so a comparison checks the order between different
        // events as well as their number.
        manager->OnConsentFormShowed().Add([this] { events.push_back("showed"); });
        manager->OnConsentFormClosed().Add([this] { events.push_back("closed"); });
        manager->OnConsentStatusUpdate().Add([this] { events.push_back("status"); });
    }
    void TearDown() override
    {
        // The fixture lets go of the manager while the platform and the SDK facade are still in
        // place; the base class takes those down next.
        manager.reset();
        ConsentFixture::TearDown();
    }

    // Initialize, then the initial form, as the privacy module runs them; true when both ended.
    bool RunInitialFlow(int frames = 10)
    {
        // Cleared first, so a true result cannot be left over from an earlier flow.
        flowDone = false;
        Run(InitialFlow(), &flowDone);
        // The default of 10 frames is about 0.08 s of engine time. A flow that needs longer stays
        // pending and false is returned.
        Frames(frames);
        return flowDone;
    }
    // The manager is read again after the first wait, so the fixture must still hold it when
    // Initialize ends.
    engine::Routine InitialFlow()
    {
        co_await manager->Initialize();
        co_await manager->ShowInitialConsentForm();
    }

    std::shared_ptr<FakeModules> modules = std::make_shared<FakeModules>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<tarvel::AdMobConsentManager> manager;
    std::vector<std::string> events;
    bool flowDone = false;  // outlives a flow still waiting when RunInitialFlow returns
};

TEST_F(AdMobConsentManagerTest, InitialFlowAcrossStatusAvailabilityAndOutcomes)
{
    struct Case
    {
        const char* name;
        ConsentStatus status;  // reported by the information update
        bool available;
        // Outcomes of the three platform steps in the order they run: information update, form
        // loading, form display.
        Outcome info, load, show;
        size_t shows;      // privacy-options forms asked for
        int formNumAfter;  // "Tarvel.Cmp.FormNum" after the flow
        const char* log;   // an info line the flow must write
    };
    // The form number starts at 1 and moves to 2 only in the two cases that ask for the form. A
    // display error counts as such a case, though its status stays Required; a load error or a
    // missing form does not. Log texts are matched exactly as the manager joins them, including
    // where no space separates two parts.
    const Case cases[] = {
        {"required, shown and closed", ConsentStatus::Required, true, Outcome::Success, Outcome::Success,
         Outcome::Success, 1, 2, "AdMobConsentManager: OnCloseInitialConsentForm: ConsentStatus: Obtained"},
        {"required but no form", ConsentStatus::Required, false, Outcome::Success, Outcome::Success,
         Outcome::Success, 0, 1,
         "AdMobConsentManager: OnInitializeConsentInfo: Success with Status: Required"},
        {"not required", ConsentStatus::NotRequired, true, Outcome::Success, Outcome::Success,
         Outcome::Success, 0, 1,
         "AdMobConsentManager: OnInitializeConsentInfo: Success with Status: NotRequired"},
        {"already obtained", ConsentStatus::Obtained, true, Outcome::Success, Outcome::Success,
         Outcome::Success, 0, 1, "Start initializing AdMobConsentManager"},
        {"show error counts as closed", ConsentStatus::Required, true, Outcome::Success, Outcome::Success,
         Outcome::Error, 1, 2,
         "AdMobConsentManager: OnCloseInitialConsentForm: Code: 7 Message: boomConsentStatus: Required"},
        {"load error holds no form", ConsentStatus::Required, true, Outcome::Success, Outcome::Error,
         Outcome::Success, 0, 1,
         "AdMobConsentManager: OnConsentFormLoaded: Form failed to load: Code: 7 Message: boom "
         "ConsentStatus: "
         "Required"},
        {"failed update still ends", ConsentStatus::Required, true, Outcome::Error, Outcome::Success,
         Outcome::Success, 0, 1,
         "AdMobConsentManager: OnInitializeConsentInfo: Failed withErrorCode: 7 and Message: boom"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp, so the loop tears down before setting up
        // again. Each case thus gets an empty store, an empty log and a platform with no recorded
        // calls, and the framework's final TearDown pairs with the last SetUp.
        TearDown();
        SetUp();
        platform->SetStatusAfterUpdate(c.status);
        platform->SetFormAvailable(c.available);
        // One error serves all three steps. Steps set to succeed receive it too, and it shows up
        // in the log only for the step set to fail.
        const vendors::ConsentError error{7, "boom"};
        platform->SetInfoUpdate({c.info, error});
        platform->SetLoad({c.load, error});
        platform->SetShow({c.show, error});

        EXPECT_TRUE(RunInitialFlow());
        EXPECT_EQ(platform->Calls().Count("ShowPrivacyOptionsForm"), c.shows);
        // The default of 1 also covers flows that never wrote the key.
        EXPECT_EQ(Store().GetInt("Tarvel.Cmp.FormNum", 1), c.formNumAfter);
        // Exactly one match is expected, so a step that ran twice would fail here.
        EXPECT_EQ(CountLogs(engine::LogLevel::Info, c.log), 1);
        // The initial form never announces itself; a close comes before the status update.
        const std::vector<std::string> expected =
            c.shows ? std::vector<std::string>{"closed", "status"} : std::vector<std::string>{};
        EXPECT_EQ(events, expected);
        // The information update is requested once in every case, including those where no consent
        // is required or the update fails.
        EXPECT_EQ(platform->Calls().Count("RequestConsentInfoUpdate(false)"), 1u);
    }
}

TEST_F(AdMobConsentManagerTest, StartUpWaitsForADelayedFormWithoutTimeOut)
{
    platform->SetStatusAfterUpdate(ConsentStatus::Required);
    platform->SetShow({Outcome::Delayed, {}});
    // 600 frames of 1/120 s are 5 seconds of engine time, and the flow is still waiting at the end
    // of them.
    EXPECT_FALSE(RunInitialFlow(600));
    ASSERT_TRUE(platform->IsFormShowing());
    ASSERT_TRUE(platform->CloseForm());
    // The frames after closing let the waiting flow resume and raise its events.
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"closed", "status"}));
}

TEST_F(AdMobConsentManagerTest, InitializeRunsOnce)
{
    ASSERT_TRUE(RunInitialFlow());
    bool again = false;
    Run(manager->Initialize(), &again);
    Frames(2);
    // The second call must still finish: a caller waiting on it would hang otherwise. The count
    // below shows that it finishes without asking the platform again.
    EXPECT_TRUE(again);
    EXPECT_EQ(platform->Calls().Count("RequestConsentInfoUpdate(false)"), 1u);
}

TEST_F(AdMobConsentManagerTest, AnUpdateRequestThatShowsNothingCanBeRepeated)
{
    // The status is set directly, because this test never runs Initialize and so no information
    // update would deliver it.
    platform->SetStatus(ConsentStatus::Obtained);
    platform->SetFormAvailable(false);
    manager->TryShowUpdateConsentForm();
    Frames(3);
    // The showing flag has to be cleared even though no form appeared; if it stayed set, the next
    // request would be ignored.
    EXPECT_FALSE(manager->IsUpdateConsentFormShowing());
    manager->TryShowUpdateConsentForm();
    Frames(3);
    EXPECT_EQ(platform->Calls().Count("LoadConsentForm"), 2u) << "the second request was not ignored";
    EXPECT_TRUE(events.empty());
}

TEST_F(AdMobConsentManagerTest, UpdateFormIsSingleFlightAndNumbersEachEpisode)
{
    platform->SetStatus(ConsentStatus::Obtained);
    // A delayed form stays on screen until CloseForm, which leaves time for a second request to
    // arrive while the first is active.
    platform->SetShow({Outcome::Delayed, {}});
    platform->SetTcfStrings("CP-tcf", "1~2.3");
    // With analytics up from the beginning, a closed form is reported without waiting for the
    // initialized event.
    modules->analyticsUp = true;

    manager->TryShowUpdateConsentForm();
    Frames(3);
    manager->TryShowUpdateConsentForm();  // ignored: the form is on screen
    Frames(3);
    EXPECT_EQ(platform->Calls().Count("ShowPrivacyOptionsForm"), 1u);
    EXPECT_TRUE(manager->IsUpdateConsentFormShowing());
    ASSERT_TRUE(platform->CloseForm());
    Frames(2);
    EXPECT_FALSE(manager->IsUpdateConsentFormShowing());
    // The first episode used number 1, and the store already holds 2 for the next one.
    EXPECT_EQ(Store().GetInt("Tarvel.Cmp.FormNum"), 2);
    EXPECT_FALSE(Store().IsDirty()) << "the form number is saved at once";

    // Once the form has closed, a new request is accepted again and starts the second episode.
    manager->TryShowUpdateConsentForm();
    Frames(3);
    ASSERT_TRUE(platform->CloseForm());
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"showed", "closed", "status", "showed", "closed", "status"}));
    // Three requests were made but two attempts are reported: the ignored one neither sends an
    // event nor uses up a number.
    EXPECT_EQ(analytics->attempts, (std::vector<int>{1, 2}));
    ASSERT_EQ(analytics->closed.size(), 2u);
    EXPECT_EQ(analytics->closed[0].num, 1);
    EXPECT_EQ(analytics->closed[1].num, 2);
    EXPECT_EQ(analytics->closed[1].tcf, "CP-tcf");
    EXPECT_EQ(analytics->closed[1].additional, "1~2.3");
    EXPECT_EQ(CountLogs(engine::LogLevel::Info,
                        "AdMobConsentManager: OnCloseUpdateConsentForm:ConsentStatus: Obtained"),
              2);
}

TEST_F(AdMobConsentManagerTest, AnEpisodeBeforeAnalyticsStartsIsSentOnceItHas)
{
    platform->SetStatusAfterUpdate(ConsentStatus::Required);
    ASSERT_TRUE(RunInitialFlow());
    // The analyticsUp flag is still false, so the finished episode is held back instead of being
    // sent.
    EXPECT_TRUE(analytics->closed.empty());

    // Another module's start must not release the held episode.
    modules->initialized.Invoke(tarvel::ModuleType::RemoteConfig);
    EXPECT_TRUE(analytics->closed.empty());
    modules->initialized.Invoke(tarvel::ModuleType::Analytics);
    // Repeating the event checks that the episode is sent once and not again with each
    // notification.
    modules->initialized.Invoke(tarvel::ModuleType::Analytics);
    ASSERT_EQ(analytics->closed.size(), 1u);
    // The report keeps the episode's own number, 1, although the flow has ended by the time it is
    // sent.
    EXPECT_EQ(analytics->closed[0].num, 1);
}

}  // namespace
}  // namespace consenttest
