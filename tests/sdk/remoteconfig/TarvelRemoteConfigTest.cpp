// The front end: its table over a run (defaults, each reported status, the lock), the order of one fetch
// outcome, the getters' fallback to the service, rebinding of remote data, and start-up without a service.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sdk/remoteconfig/AbstractRemoteData.h"
#include "sdk/remoteconfig/TarvelRemoteConfig.h"
#include "tests/sdk/remoteconfig/support/RemoteConfigFakes.h"

namespace
{

using tarvel::RemoteConfigStatus;

// A remote data class with one field of each bound type.
class Tuning : public tarvel::AbstractRemoteData<Tuning>
{
public:
    // Not permanent, so every change of the table rebinds it: in the rebinding test count goes 4,
    // 5, 6.
    static constexpr bool kIsPermanent = false;
    // The starting values differ from the empty ones ("", 0, false), so a test can tell a field
    // bound to an empty value from one that was never touched.
    std::string title = "unset";
    int32_t count = -1;
    bool on = true;
    // Each entry points straight at a member of this object, so the list is usable only while the
    // object lives. The third entry uses "on" for both texts.
    std::vector<tarvel::RemoteField> Fields() override
    {
        return {{"title", "Title", &title}, {"count", "Count", &count}, {"on", "on", &on}};
    }
};

// The counterpart of Tuning: it takes the start-up values and the first fetched change, then keeps
// them. In the rebinding test count goes 4, 5 and stays 5 when the table says 6.
class Fixed : public tarvel::AbstractRemoteData<Fixed>
{
public:
    static constexpr bool kIsPermanent = true;
    int32_t count = -1;
    std::vector<tarvel::RemoteField> Fields() override { return {{"count", "Count", &count}}; }
};

class TarvelRemoteConfigTest : public rctest::RemoteConfigFixture
{
protected:
    // Subscribes before the test calls Initialize, so events raised during start-up are caught
    // too. The handlers write to the journal that the fakes also use, which lets one comparison
    // check events and analytics calls in their common order.
    std::shared_ptr<tarvel::TarvelRemoteConfig> Make(
        const std::vector<std::pair<std::string, std::string>>& pairs)
    {
        config = std::make_shared<tarvel::TarvelRemoteConfig>(locator, nullptr, Defaults(pairs));
        config->StatusChanged().Add([this](RemoteConfigStatus s)
                                    { journal.push_back("status " + tarvel::RemoteConfigStatusName(s)); });
        config->FullyInitialized().Add([this] { journal.push_back("fully"); });
        config->Error().Add([this](const tarvel::RemoteConfigError& e)
                            { journal.push_back("Error " + e.Log()); });
        return config;
    }

    std::shared_ptr<tarvel::TarvelRemoteConfig> config;
};

TEST_F(TarvelRemoteConfigTest, TableGoesFromDefaultsToEachReportedStatusInTheDocumentedOrder)
{
    auto service = BindService();
    Make({{"Count", "3"}});
    EXPECT_EQ(config->Status(), RemoteConfigStatus::NotInitialized);
    EXPECT_EQ(config->GetInt("Count"), 3);  // before start-up the defaults answer

    // Initialize starts the first fetch itself, but the fake leaves it pending, so the table still
    // holds the defaults and neither "fully" nor a status event has been raised.
    config->Initialize();
    EXPECT_EQ(config->Status(), RemoteConfigStatus::Defaults);
    EXPECT_TRUE(config->IsServiceInitialized());
    EXPECT_FALSE(config->IsFullyInitialized());
    EXPECT_EQ(service->fetches, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"requested FAKE"}));

    journal.clear();
    service->table = {{"Count", "9"}, {"Other", "x"}};
    // Succeed reports the outcome within the call, so the new table and the journal can be checked
    // on the next lines without running a frame.
    service->Succeed(RemoteConfigStatus::Remotes);
    EXPECT_EQ(config->Status(), RemoteConfigStatus::Remotes);
    EXPECT_EQ(config->GetInt("Count"), 9);
    // Listeners hear of full initialization first, then of the status, and analytics comes last.
    // The 2 is the number of entries fetched, Count and Other.
    EXPECT_EQ(journal, (std::vector<std::string>{"fully", "status Remotes", "response FAKE 2"}));

    journal.clear();
    // A failed fetch still carries a status, here Cached, and that status event comes before the
    // error. "fully" belongs to the first outcome and is not raised again.
    service->Fail(RemoteConfigStatus::Cached, "no network");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"status Cached", "Error no network", "error FAKE no network"}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "fully"), 0);
}

TEST_F(TarvelRemoteConfigTest, GettersFallBackToTheServiceAndOnlyBoolAndFloatWarn)
{
    auto service = BindService();
    Make({});
    config->Initialize();
    // Filled after Initialize with no fetch completed, so the key exists in the service but not in
    // the front end's own table, and each read has to fall through.
    service->table = {{"Flag", "true"}};
    journal.clear();
    capture.Clear();
    EXPECT_TRUE(config->GetBool("Flag"));
    EXPECT_EQ(config->GetInt("Missing"), 0);
    EXPECT_FLOAT_EQ(config->GetFloat("Missing"), 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"service Flag", "service Missing", "service Missing"}));
    // One warning from the bool read and one from the float read; the int read is silent. The bool
    // read warns even though the service had a value for it.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(capture.Contains("Flag  was not in bool type using direct from service"));
    EXPECT_TRUE(capture.Contains("Missing  was not in float type using direct from service"));
}

TEST_F(TarvelRemoteConfigTest, LockFreezesTheTableButStatusChangedCarriesTheReceivedStatus)
{
    auto service = BindService();
    Make({{"Count", "1"}});
    config->Initialize();
    // Locked while the start-up fetch is still pending, so it is that fetch's outcome that meets
    // the lock.
    config->LockStatus();
    service->table = {{"Count", "2"}};
    journal.clear();
    service->Succeed(RemoteConfigStatus::Remotes);
    EXPECT_EQ(config->Status(), RemoteConfigStatus::Defaults);
    EXPECT_EQ(config->GetInt("Count"), 1);
    // Entry 0 is the "fully" event, which comes before the status as in the first test. The event
    // says Remotes although Status() still says Defaults.
    EXPECT_EQ(journal[1], "status Remotes");

    // The lock does not outlast this second fetch: the same service table that was held back above
    // is applied once the fetch completes, and Count goes from 1 to 2.
    config->CheckForUpdates();
    EXPECT_EQ(service->fetches, 2);
    service->Succeed(RemoteConfigStatus::Remotes);
    EXPECT_EQ(config->GetInt("Count"), 2);
}

TEST_F(TarvelRemoteConfigTest, RebindGivesEmptyValuesForUnknownKeysAndSkipsPermanentDataAfterTheFirstChange)
{
    auto service = BindService();
    auto tuning = std::make_shared<Tuning>();
    auto fixed = std::make_shared<Fixed>();
    // Both objects are in the container before Initialize, because start-up already binds them to
    // the defaults and raises the first Updated.
    locator.Bind<Tuning>().FromInstance(tuning);
    locator.Bind<Fixed>().FromInstance(fixed);
    int notified = 0;
    tuning->Updated().Add([&](Tuning&) { ++notified; });
    Make({{"Title", "from defaults"}, {"Count", "4"}});

    config->Initialize();
    EXPECT_EQ(tuning->title, "from defaults");
    EXPECT_EQ(tuning->count, 4);
    EXPECT_FALSE(tuning->on);  // in neither the table nor the service: the empty value, not the old one
    EXPECT_EQ(fixed->count, 4);
    EXPECT_EQ(notified, 1);

    // The fetched table replaces the defaults rather than being merged into them. Title is now in
    // neither the table nor the service, so it becomes empty instead of keeping "from defaults".
    service->table = {{"Count", "5"}};
    service->Succeed(RemoteConfigStatus::Remotes);
    EXPECT_EQ(tuning->count, 5);
    EXPECT_EQ(tuning->title, "");
    EXPECT_EQ(fixed->count, 5);  // the first change binds every object

    service->table = {{"Count", "6"}};
    service->Succeed(RemoteConfigStatus::Remotes);
    EXPECT_EQ(tuning->count, 6);
    EXPECT_EQ(fixed->count, 5);
    // One notification for the start-up bind and one for each of the two fetch outcomes.
    EXPECT_EQ(notified, 3);
}

TEST_F(TarvelRemoteConfigTest, WithoutAServiceTheDefaultsServeAndWaitersHearDefaultsOnce)
{
    Make({{"Count", "7"}});
    // Starts at a status the callback is not expected to deliver, so a callback that never runs
    // fails the check below.
    RemoteConfigStatus heard = RemoteConfigStatus::NotInitialized;
    config->InvokeOnFullyInitialized([&](RemoteConfigStatus s) { heard = s; });
    config->Initialize();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(heard, RemoteConfigStatus::Defaults);
    // With no service there is nothing to wait for, so start-up itself completes initialization on
    // the defaults. No "requested" entry appears because no fetch is made.
    EXPECT_EQ(journal, (std::vector<std::string>{"fully", "status Defaults"}));
    EXPECT_EQ(config->GetInt("Count"), 7);
    capture.Clear();
    EXPECT_EQ(config->GetString("Nope"), "");
    EXPECT_TRUE(capture.Contains(" Has no data for Nope, return type default value"));
    config->CheckForUpdates();  // nothing to fetch from; no crash
    config->StopFetch();
}

TEST_F(TarvelRemoteConfigTest, AFetchThatThrowsIsLoggedAndTheTableStays)
{
    auto service = BindService();
    // Must be set before Initialize, which makes the fetch. The exception is turned into a log
    // line and does not reach the caller.
    service->throwOnFetch = true;
    Make({{"Count", "1"}});
    config->Initialize();
    EXPECT_TRUE(capture.Contains("[RemoteConfig]  Fetch failed: offline"));
    EXPECT_EQ(config->Status(), RemoteConfigStatus::Defaults);
    EXPECT_TRUE(config->IsServiceInitialized());
}

TEST_F(TarvelRemoteConfigTest, InvokeOnFullyInitializedAfterTheFactCallsBackAtOnceWithTheStatus)
{
    auto service = BindService();
    Make({});
    config->Initialize();
    service->Succeed(RemoteConfigStatus::Cached);
    // Subscribed only after the outcome has been reported, so the callback can run only if the
    // call itself invokes it with the current status.
    RemoteConfigStatus heard = RemoteConfigStatus::NotInitialized;
    config->InvokeOnFullyInitialized([&](RemoteConfigStatus s) { heard = s; });
    EXPECT_EQ(heard, RemoteConfigStatus::Cached);
}

TEST_F(TarvelRemoteConfigTest, LongTablesAreLoggedInPartsBelowTheLineLimit)
{
    auto service = BindService();
    Make({});
    config->Initialize();
    // Each entry is a little over 600 characters, and two of them do not fit in one part, so the
    // three keys give three log lines.
    service->table = {
        {"a", std::string(600, 'x')}, {"b", std::string(600, 'y')}, {"c", std::string(600, 'z')}};
    capture.Clear();
    service->Succeed(RemoteConfigStatus::Defaults);
    std::vector<std::string> lines;
    for (const std::string& text : capture.Texts(engine::LogLevel::Info))
        if (text.find("Current values for") != std::string::npos)
            lines.push_back(text);
    ASSERT_EQ(lines.size(), 3u);
    // A part that is followed by another ends in "...", and the next one opens with "..." and its
    // part number, so the pieces can be matched up in the log.
    EXPECT_TRUE(lines[0].ends_with("\n..."));
    EXPECT_TRUE(lines[1].find("... [RemoteConfig]  Current values for Defaults status: part 2\nb: ") !=
                std::string::npos);
    EXPECT_TRUE(lines[2].find("part 3\nc: ") != std::string::npos);
}

TEST_F(TarvelRemoteConfigTest, GetValueReadsSupportedTypesAndNamesTheTypeAndKeyOtherwise)
{
    BindService();
    Make({{"Count", "12"}, {"Ratio", "0.5"}});
    config->Initialize();
    // The same stored text "12" is converted according to the requested type, giving the number 12
    // or the string itself.
    EXPECT_EQ(config->GetValue<int32_t>("Count"), 12);
    EXPECT_EQ(config->GetValue<std::string>("Count"), "12");
    EXPECT_DOUBLE_EQ(config->GetValue<double>("Ratio"), 0.5);
    // Caught by hand because the message is checked as well as the type. The type's name lies
    // between the two matched pieces and is left unchecked.
    try
    {
        config->GetValue<std::vector<int>>("Count");
        FAIL() << "no throw";
    }
    catch (const tarvel::RemoteValueCastError& error)
    {
        const std::string what = error.what();
        EXPECT_TRUE(what.find(" Couldn't find Value for type ") != std::string::npos) << what;
        EXPECT_TRUE(
            what.find(" with key Count. Please use supported types listed in TarvelSdk documentation.") !=
            std::string::npos)
            << what;
    }
}

}  // namespace
