/*
 * Runs the static mission engine against an in-memory store, a clock set by hand and a seeded
 * generator, which makes draws, periods and saved state repeatable. A typical test builds a config
 * from type entries, passes it to Initialize, reports progress and reads the result from the
 * active list, the state or the store. Since the engine is static, each test starts and ends with
 * Reset. Reset alone followed by Initialize acts as a restart, because the store keeps the saved
 * state; clearing the store as well gives a fresh draw.
 */
#include "game/missions/MissionSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/LogCapture.h"
#include "engine/base/ManualClock.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionType.h"
#include "game/missions/MissionsConfig.h"

namespace
{

using engine::DateTime;
using game::Mission;
using game::MissionSystem;
using game::MissionType;
using game::ResetPeriod;
using Ids = std::vector<std::string>;

// Without a name the id serves as the display name, so missions with different ids count as
// look-alikes only when a test gives them the same name.
std::shared_ptr<Mission> MakeMission(const std::string& id, int target = 3, const std::string& name = "")
{
    auto mission = std::make_shared<Mission>();
    mission->id = id;
    mission->displayName = name.empty() ? id : name;
    mission->targetCount = target;
    return mission;
}

std::shared_ptr<MissionType> MakeType(const std::string& id, ResetPeriod period)
{
    auto type = std::make_shared<MissionType>();
    type->id = id;
    type->resetPeriod = period;
    return type;
}

class MissionSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::Clock::Install(&clock);
        // Noon lies ten hours into the daily period that began at 02:00 UTC, and inside the weekly
        // one that began on Monday, 2 March.
        SetNow(DateTime(2026, 3, 5, 12, 0, 0));  // a Thursday
        engine::Random::InitState(7);
        MissionSystem::Reset();
        daily = MakeType("Daily", ResetPeriod::Daily);
        weekly = MakeType("Weekly", ResetPeriod::Weekly);
    }
    void TearDown() override
    {
        MissionSystem::Reset();
        // The installed pointer refers to the fixture's own clock member, so it has to be taken
        // out before the fixture is destroyed.
        engine::Clock::Install(nullptr);
    }
    void SetNow(const DateTime& now) { clock.SetUtcNowTicks(now.Ticks()); }
    engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

    std::shared_ptr<game::MissionsConfig> Config(std::vector<game::TypeEntry> entries)
    {
        auto config = std::make_shared<game::MissionsConfig>();
        config->entries = std::move(entries);
        return config;
    }
    // Keeps the engine's order, which the guaranteed-first, shuffle and restart checks depend on.
    static Ids Active(const MissionType* type)
    {
        Ids ids;
        for (const game::MissionInstance& m : MissionSystem::GetActiveMissions(type))
            ids.push_back(m.Definition->Id());
        return ids;
    }
    // Searches all types and returns the first state with this id, so an id used by two types
    // gives the earlier one. The result is null when the id is absent, so tests pass ids they know
    // to be active. It is looked up anew for each check, since Initialize and a period change can
    // replace the states.
    static const game::MissionProgressState* StateOf(const std::string& id)
    {
        for (const game::MissionTypeState& type : MissionSystem::State().Types)
            for (const game::MissionProgressState& m : type.Missions)
                if (m.MissionId == id)
                    return &m;
        return nullptr;
    }

    engine::ManualClock clock;
    std::shared_ptr<MissionType> daily;
    std::shared_ptr<MissionType> weekly;
};

TEST_F(MissionSystemTest, GuaranteedMissionsComeFirstAndTakeSlots)
{
    // Guaranteed missions all stay, and the pool fills only the slots left over. With 6 slots and
    // 1 guaranteed, 5 are free but the pool has 3, so 1 + 3 = 4 become active.
    struct Case
    {
        int simultaneous;
        int guaranteed;
        int pool;
        size_t active;
    } cases[] = {
        {3, 2, 5, 3},  // two guaranteed and one drawn
        {1, 2, 5, 2},  // guaranteed beyond the count, nothing drawn
        {6, 1, 3, 4},  // the pool runs out
    };
    for (const Case& c : cases)
    {
        MissionSystem::Reset();
        // Without this the next Initialize would load the draw saved by the previous case, as the
        // period is the same.
        Store().DeleteAll();
        game::TypeEntry entry{daily, c.simultaneous, {}, {}};
        for (int i = 0; i < c.guaranteed; ++i)
            entry.GuaranteedMissions.push_back(MakeMission("G" + std::to_string(i)));
        for (int i = 0; i < c.pool; ++i)
            entry.Missions.push_back(MakeMission("P" + std::to_string(i)));
        MissionSystem::Initialize(Config({entry}));
        const Ids ids = Active(daily.get());
        ASSERT_EQ(ids.size(), c.active) << c.simultaneous << "/" << c.guaranteed << "/" << c.pool;
        // Guaranteed missions keep their config order. Drawn ones are checked by number only,
        // since the generator picks them.
        for (int i = 0; i < c.guaranteed; ++i)
            EXPECT_EQ(ids[static_cast<size_t>(i)], "G" + std::to_string(i));
    }
}

TEST_F(MissionSystemTest, LookAlikesAreNeverActiveTogether)
{
    // Every name is taken once: "Jump" by the weekly type, "Coins" by the first pool look-alike.
    game::TypeEntry weeklyEntry{weekly, 1, {MakeMission("WeeklyJump", 3, "Jump")}, {}};
    // Ten slots for four candidates means that a missing mission was held back by its name and not
    // by lack of room. DailyJump loses to the weekly entry, which stands first in the config, and
    // Coins2 loses to Coins1.
    game::TypeEntry dailyEntry{daily,
                               10,
                               {},
                               {MakeMission("DailyJump", 3, "Jump"), MakeMission("Coins1", 3, "Coins"),
                                MakeMission("Coins2", 3, "Coins"), MakeMission("Ride")}};
    for (int seed = 1; seed <= 8; ++seed)
    {
        // The seed must not decide which look-alike stays: Coins1 wins under all eight. Sorting
        // the ids below removes the one thing that may vary, their order.
        engine::Random::InitState(seed);
        MissionSystem::Reset();
        Store().DeleteAll();
        MissionSystem::Initialize(Config({weeklyEntry, dailyEntry}));
        Ids ids = Active(daily.get());
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (Ids{"Coins1", "Ride"})) << seed;
    }
}

TEST_F(MissionSystemTest, TheDrawIsAShuffleOfTheSeededGenerator)
{
    game::TypeEntry entry{daily, 3, {}, {}};
    for (int i = 0; i < 8; ++i)
        entry.Missions.push_back(MakeMission("P" + std::to_string(i)));
    // Holds whole draws with their order, so the same three missions in another order would count
    // as a different draw. Four runs must leave three entries.
    std::set<Ids> draws;
    for (int seed : {1, 2, 3, 1})
    {
        engine::Random::InitState(seed);
        MissionSystem::Reset();
        Store().DeleteAll();
        MissionSystem::Initialize(Config({entry}));
        draws.insert(Active(daily.get()));
    }
    EXPECT_EQ(draws.size(), 3u);  // seed 1 twice gives the same draw, the others differ
}

TEST_F(MissionSystemTest, PeriodStartsAtTheResetTimeInUtc)
{
    // Daily periods change at 02:00:00 exactly: one second earlier still belongs to the period
    // that began on the day before. Weekly ones start on Monday at the same hour, so Monday 9
    // March at 01:00 still counts from 2 March.
    struct Case
    {
        ResetPeriod period;
        DateTime now;
        DateTime start;
    } cases[] = {
        {ResetPeriod::Daily, DateTime(2026, 3, 5, 1, 30, 0), DateTime(2026, 3, 4, 2, 0, 0)},
        {ResetPeriod::Daily, DateTime(2026, 3, 5, 1, 59, 59), DateTime(2026, 3, 4, 2, 0, 0)},
        {ResetPeriod::Daily, DateTime(2026, 3, 5, 2, 0, 0), DateTime(2026, 3, 5, 2, 0, 0)},
        {ResetPeriod::Weekly, DateTime(2026, 3, 8, 12, 0, 0), DateTime(2026, 3, 2, 2, 0, 0)},  // Sunday
        {ResetPeriod::Weekly, DateTime(2026, 3, 9, 1, 0, 0), DateTime(2026, 3, 2, 2, 0, 0)},   // Monday early
        {ResetPeriod::Weekly, DateTime(2026, 3, 9, 2, 0, 0),
         DateTime(2026, 3, 9, 2, 0, 0)},  // Monday at reset
        {ResetPeriod::None, DateTime(2026, 3, 9, 2, 0, 0), DateTime(0)},
    };
    for (const Case& c : cases)
    {
        MissionType type;
        // Nothing else is set, so the 02:00 in the expected values is the type's default reset
        // time.
        type.resetPeriod = c.period;
        EXPECT_EQ(type.GetCurrentPeriodStartUtc(c.now).Ticks(), c.start.Ticks())
            << static_cast<int>(c.period) << " " << c.now.Ticks();
        // A period is not expired against its own start, while a start even one tick older is.
        // Type None is left out of the second check, as its start is tick 0 and has nothing before
        // it.
        EXPECT_FALSE(type.HasPeriodExpired(type.GetCurrentPeriodStartUtc(c.now), c.now));
        if (c.period != ResetPeriod::None)
        {
            EXPECT_TRUE(type.HasPeriodExpired(c.start.AddTicks(-1), c.now));
        }
        // A stored start 30 days ahead of the clock must not count as expired, or turning the
        // clock back would bring a new draw.
        EXPECT_FALSE(type.HasPeriodExpired(c.now.AddDays(30), c.now));  // clock set back
    }
}

TEST_F(MissionSystemTest, ProgressCapsAtTheTargetAndReachesEveryMatchingMission)
{
    game::TypeEntry dailyEntry{daily, 2, {MakeMission("Rider", 1000), MakeMission("CollectCoin", 2)}, {}};
    // The weekly state is measured against the first definition with this id, so both stop at 1000
    // and the 5000 is not used. Each accepted report therefore raises two events with the same
    // text.
    game::TypeEntry weeklyEntry{weekly, 1, {MakeMission("Rider", 5000)}, {}};  // same id: the first wins
    MissionSystem::Initialize(Config({dailyEntry, weeklyEntry}));
    std::vector<std::string> events;
    MissionSystem::OnMissionProgressChanged().Add(
        [&events](const game::MissionInstance& m) {
            events.push_back(m.Definition->Id() + " " + std::to_string(m.Progress) +
                             (m.Completed ? " done" : ""));
        });
    Store().Save();

    MissionSystem::ReportProgress("Rider", 600);
    // 600 + 2'000'000'000 is cut to the target of 1000, and both missions complete.
    MissionSystem::ReportProgress("Rider", 2'000'000'000);  // overshoots; added in 64 bits
    MissionSystem::ReportProgress("Rider", 5);              // both completed: ignored
    for (int amount : {0, -3})
        MissionSystem::ReportProgress("CollectCoin", amount);
    MissionSystem::ReportProgress("  ", 1);
    MissionSystem::ReportProgress("rider", 1);  // case-sensitive
    // Two events each from the first two reports and none from the rest: a completed mission, a
    // zero or negative amount, a blank id and an id in the wrong case are passed over silently.
    EXPECT_EQ(events,
              (std::vector<std::string>{"Rider 600", "Rider 600", "Rider 1000 done", "Rider 1000 done"}));
    // Both Rider states count, since they are completed separately and neither is collected.
    EXPECT_EQ(MissionSystem::GetCompletedUncollectedCount(), 2);

    // Clears the dirty flag, so that a dirty store afterwards could only come from the next
    // report.
    Store().Save();
    MissionSystem::ReportProgress("UseNitro", 1);  // no such mission: nothing saved
    EXPECT_FALSE(Store().IsDirty());
}

TEST_F(MissionSystemTest, OnlyCompletedMissionsAreCollectedAndOnlyOnce)
{
    // One step each completes A, whose target is 1, and leaves B at 1 of 2.
    MissionSystem::Initialize(Config({{daily, 2, {MakeMission("A", 1), MakeMission("B", 2)}, {}}}));
    MissionSystem::ReportProgress("A", 1);
    MissionSystem::ReportProgress("B", 1);
    EXPECT_EQ(MissionSystem::GetCompletedUncollectedCount(), 1);
    Store().Save();
    // B is unfinished, so the call must neither set its flag nor touch the store.
    MissionSystem::MarkCollected("B");
    EXPECT_FALSE(StateOf("B")->Collected);
    EXPECT_FALSE(Store().IsDirty());
    MissionSystem::MarkCollected("A");
    EXPECT_TRUE(StateOf("A")->Collected);
    EXPECT_FALSE(Store().IsDirty());  // saved at once
    EXPECT_EQ(MissionSystem::GetCompletedUncollectedCount(), 0);
    // A collected mission takes no more progress and stays at 1.
    MissionSystem::ReportProgress("A", 1);
    EXPECT_EQ(StateOf("A")->Progress, 1);
}

TEST_F(MissionSystemTest, TheDrawAndProgressSurviveARestartWithinThePeriodAndRollOverAfterIt)
{
    game::TypeEntry entry{daily, 2, {}, {}};
    for (int i = 0; i < 6; ++i)
        entry.Missions.push_back(MakeMission("P" + std::to_string(i)));
    auto config = Config({entry});
    MissionSystem::Initialize(config);
    // Two of six missions are drawn, so the ids have to be read back before progress can be
    // reported. 2 of 3 leaves the mission unfinished.
    const Ids first = Active(daily.get());
    MissionSystem::ReportProgress(first[0], 2);
    // The period start is saved with the draw; it is what tells a later start whether that draw
    // still holds.
    const std::string saved = Store().GetString("MISSIONS_STATE");
    EXPECT_NE(saved.find("\"PeriodStartTicksUtc\":" + std::to_string(DateTime(2026, 3, 5, 2, 0, 0).Ticks())),
              std::string::npos);

    // The store is not cleared here, so the same missions in the same order and the progress of 2
    // can come only from the saved state.
    for (int seed : {11, 12})  // a restart draws nothing new, whatever the generator says
    {
        engine::Random::InitState(seed);
        MissionSystem::Reset();
        MissionSystem::Initialize(config);
        EXPECT_EQ(Active(daily.get()), first);
        EXPECT_EQ(StateOf(first[0])->Progress, 2);
    }

    // One second before the reset nothing may change; on the second itself the period rolls over.
    SetNow(DateTime(2026, 3, 6, 1, 59, 59));  // still the same period
    MissionSystem::RefreshIfNeeded();
    EXPECT_EQ(StateOf(first[0])->Progress, 2);
    SetNow(DateTime(2026, 3, 6, 2, 0, 0));  // the next period
    MissionSystem::RefreshIfNeeded();
    // The new draw may not contain first[0], so the check goes over whatever is active instead of
    // looking that id up.
    for (const game::MissionInstance& m : MissionSystem::GetActiveMissions(daily.get()))
        EXPECT_EQ(m.Progress, 0);
    EXPECT_EQ(MissionSystem::State().Types[0].PeriodStartTicksUtc, DateTime(2026, 3, 6, 2, 0, 0).Ticks());
}

TEST_F(MissionSystemTest, LoginIsReportedOncePerDailyPeriod)
{
    // The weekly type stands first on purpose. The login period must come from the daily type: the
    // stored value is the start on 5 March, not the weekly one on 2 March.
    auto config =
        Config({{weekly, 1, {MakeMission("Other")}, {}}, {daily, 1, {MakeMission("Login", 10)}, {}}});
    MissionSystem::Initialize(config);
    // Nobody reports this step by hand: Initialize reports the login itself, and its second call
    // in the same period adds nothing.
    EXPECT_EQ(StateOf("Login")->Progress, 1);
    MissionSystem::Initialize(config);
    EXPECT_EQ(StateOf("Login")->Progress, 1);
    EXPECT_EQ(Store().GetString("MISSIONS_LAST_LOGIN_PERIOD"),
              std::to_string(DateTime(2026, 3, 5, 2, 0, 0).Ticks()));
    SetNow(DateTime(2026, 3, 6, 2, 0, 1));
    MissionSystem::Initialize(config);
    EXPECT_EQ(StateOf("Login")->Progress, 1);  // a fresh draw, then its login
    // An unreadable value counts as no login yet, so the same period is credited once more and
    // progress goes from 1 to 2.
    Store().SetString("MISSIONS_LAST_LOGIN_PERIOD", "garbage");
    MissionSystem::Initialize(config);
    EXPECT_EQ(StateOf("Login")->Progress, 2);
}

TEST_F(MissionSystemTest, BadInputIsLoggedAndSurvived)
{
    engine::LogCapture log;
    MissionSystem::ReportProgress("A", 1);
    EXPECT_TRUE(log.Contains("[MissionSystem] ReportProgress called before Initialize."));
    // A null config is refused with a log entry and leaves the engine uninitialized.
    MissionSystem::Initialize(nullptr);
    EXPECT_TRUE(log.Contains("[MissionSystem] Initialize called with null config."));
    EXPECT_FALSE(MissionSystem::IsInitialized());

    Store().SetString("MISSIONS_STATE", "{broken");
    // The broken state is dropped and a fresh draw made. The repeated id is logged, yet both
    // copies become active, because guaranteed missions are not held back as look-alikes.
    MissionSystem::Initialize(Config({{daily, 2, {MakeMission("A"), MakeMission("A")}, {}}}));
    EXPECT_TRUE(log.Contains("[MissionSystem] Failed to parse state JSON:"));
    EXPECT_TRUE(log.Contains("[MissionSystem] Duplicate mission id 'A' in config."));
    EXPECT_EQ(Active(daily.get()), (Ids{"A", "A"}));
}

TEST_F(MissionSystemTest, StaleStatesAreCleanedUpSkippedByReadersAndNotCounted)
{
    // The saved Daily list carries the current period's start, so Initialize keeps it instead of
    // drawing again. It names one mission that the config lacks, and the type "Old" is not in the
    // config at all.
    Store().SetString(
        "MISSIONS_STATE",
        R"({"Types":[{"TypeId":"Old","PeriodStartTicksUtc":0,"Missions":[{"MissionId":"A","Progress":3,"Completed":true}]},)"
        R"({"TypeId":"Daily","PeriodStartTicksUtc":)" +
            std::to_string(DateTime(2026, 3, 5, 2, 0, 0).Ticks()) +
            R"(,"Missions":[{"MissionId":"Gone","Progress":1,"Completed":true},{"MissionId":"A","Progress":1}]}]})");
    MissionSystem::Initialize(Config({{daily, 2, {}, {MakeMission("A")}}}));
    EXPECT_EQ(Active(daily.get()), Ids{"A"});            // "Gone" was removed, the list is not refilled
    EXPECT_EQ(MissionSystem::State().Types.size(), 2u);  // the stale type stays
    // The completed "A" belongs to the unknown type "Old", and the one under Daily is only at 1 of
    // 3.
    EXPECT_EQ(MissionSystem::GetCompletedUncollectedCount(), 0);  // nothing a screen could collect
    MissionSystem::ReportProgress("A", 1);  // stale types with a known id take progress too
    // The old entry is already complete at 3 and stays there, while the Daily one moves from 1 to
    // 2.
    EXPECT_EQ(MissionSystem::State().Types[0].Missions[0].Progress, 3);
    EXPECT_EQ(MissionSystem::State().Types[1].Missions[0].Progress, 2);
}

TEST_F(MissionSystemTest, AHandlerMayRestartTheEngineWhileProgressIsReported)
{
    auto config = Config({{daily, 1, {MakeMission("A", 5)}, {}}});
    MissionSystem::Initialize(config);
    int calls = 0;
    MissionSystem::OnMissionProgressChanged().Add(
        [&](const game::MissionInstance&)
        {
            // Each event restarts the engine and reports one more step, so a single outer report
            // carries on until A reaches 5. A completed mission ignores further reports, which
            // ends the chain.
            ++calls;
            MissionSystem::Initialize(config);
            MissionSystem::ReportProgress("A", 1);
        });
    MissionSystem::ReportProgress("A", 1);
    EXPECT_GE(calls, 1);
    // The outer report gives 1 and each handler call adds at most 1, so reaching 5 takes at least
    // four calls. A restart that lost the progress made so far would keep the count from getting
    // there.
    EXPECT_EQ(StateOf("A")->Progress, 5);  // every nested report counted, none lost
}

}  // namespace
