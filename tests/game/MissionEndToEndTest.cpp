// Plays the missions sessions headless on a fixed UTC clock: two runs and a collected mission, then the
// next day on the same data folder. Checks the wallet and the stored mission state as the player leaves
// them. The binary comes from HS_GAME_BINARY (set by the end-to-end CTest entry); without it the tests skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/RecordJson.h"
#include "engine/base/SettingsStore.h"
#include "game/missions/MissionsState.h"
#include "tests/game/support/GameSession.h"
#include "tests/support/TestPaths.h"

namespace
{

using engine::DateTime;

// Exit status and output of one headless session on `dataDir`.
std::pair<int, std::string> Play(const std::filesystem::path& dataDir, const std::string& script,
                                 const std::string& utcNow)
{
    // The clock is an argument of each launch, so the calendar day of the machine running the test
    // does not matter.
    const gametest::GameSession session = gametest::PlayGameIn(dataDir, script, "--utc-now " + utcNow);
    return {session.exitCode, session.output};
}

// What one session left on disk, copied out so that it stays comparable after a later session
// rewrites the store.
struct Stored
{
    game::MissionsState missions;
    int diamonds = 0;
    std::string lastLogin;
};

// Call it after Play has returned, when the game process has ended and its saved state is on disk.
// The store is opened for this call alone and released before the next launch on the same folder.
Stored Read(const std::filesystem::path& dataDir)
{
    Stored stored;
    auto store = engine::SettingsStore::Open(dataDir / "settings.db");
    stored.missions = engine::RecordJson::FromJson<game::MissionsState>(store->GetString("MISSIONS_STATE"));
    stored.diamonds = store->GetInt("PlayerDiamonds");
    stored.lastLogin = store->GetString("MISSIONS_LAST_LOGIN_PERIOD");
    return stored;
}

// The result points into `stored`, so pass a named object that outlives it, not the temporary
// returned by Read. Null means that the type or the mission was not drawn.
const game::MissionProgressState* Find(const Stored& stored, const std::string& type, const std::string& id)
{
    for (const game::MissionTypeState& t : stored.missions.Types)
        if (t.TypeId == type)
            for (const game::MissionProgressState& m : t.Missions)
                if (m.MissionId == id)
                    return &m;
    return nullptr;
}

class MissionsEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("HS_GAME_BINARY"))
            GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    }
};

// The second half builds on the first: it reuses the data folder, so the stored periods, flags and
// diamonds of Thursday are the input of Friday's launch.
TEST_F(MissionsEndToEnd, TwoRunsCompleteACollectedMissionAndTheNextDayDrawsAnew)
{
    const std::filesystem::path dataDir = testsupport::MakeTempDir("e2e-missions");
    const auto [status, output] = Play(dataDir, "content/scripts/missions.txt", "2026-03-05T12:00:00");
    ASSERT_EQ(status, 0) << output;

    const Stored first = Read(dataDir);
    // Periods begin at 02:00 UTC. Noon on Thursday 5 March belongs to the day begun that morning
    // and to the week begun on Monday 2 March.
    const std::int64_t thursday = DateTime(2026, 3, 5, 2, 0, 0).Ticks();
    const std::int64_t monday = DateTime(2026, 3, 2, 2, 0, 0).Ticks();
    // Stops the test here if a type is missing, since the next lines index both entries.
    ASSERT_EQ(first.missions.Types.size(), 2u);
    EXPECT_EQ(first.missions.Types[0].PeriodStartTicksUtc, thursday);
    EXPECT_EQ(first.missions.Types[1].PeriodStartTicksUtc, monday);
    EXPECT_EQ(first.missions.Types[0].Missions.size(), 4u);
    EXPECT_EQ(first.missions.Types[1].Missions.size(), 3u);
    const game::MissionProgressState* launches = Find(first, "Daily", "UseSlingshot");
    ASSERT_NE(launches, nullptr);
    EXPECT_EQ(launches->Progress, 2);
    EXPECT_TRUE(launches->Completed);
    EXPECT_TRUE(launches->Collected);
    const game::MissionProgressState* login = Find(first, "Daily", "Login");
    ASSERT_NE(login, nullptr);
    // Completing and collecting are separate steps: this mission is done but not collected, so its
    // reward is absent from the diamonds checked below.
    EXPECT_TRUE(login->Completed);
    EXPECT_FALSE(login->Collected);
    EXPECT_EQ(first.diamonds, 20);  // the launch mission's reward, nothing else
    // The stored login is the start of the daily period in decimal ticks, not the moment of the
    // launch at noon.
    EXPECT_EQ(first.lastLogin, std::to_string(thursday));

    // 03:00 on Friday is one hour past the daily boundary, so the day has changed while the week
    // has not.
    const auto [nextStatus, nextOutput] =
        Play(dataDir, "content/scripts/missions-next-day.txt", "2026-03-06T03:00:00");
    ASSERT_EQ(nextStatus, 0) << nextOutput;
    const Stored next = Read(dataDir);
    const std::int64_t friday = DateTime(2026, 3, 6, 2, 0, 0).Ticks();
    ASSERT_EQ(next.missions.Types.size(), 2u);
    EXPECT_EQ(next.missions.Types[0].PeriodStartTicksUtc, friday);
    EXPECT_EQ(next.missions.Types[1].PeriodStartTicksUtc, monday);  // the same week
    // A new day starts the counts over: the launch itself gives Login 1, and UseSlingshot falls
    // from 2 back to 0.
    for (const game::MissionProgressState& m : next.missions.Types[0].Missions)
        EXPECT_EQ(m.Progress, m.MissionId == "Login" ? 1 : 0) << m.MissionId;
    EXPECT_FALSE(Find(next, "Daily", "UseSlingshot")->Collected);
    EXPECT_EQ(next.missions.Types[1].Missions.size(), 3u);
    // Still Thursday's 20: the login reward left uncollected is not paid out when the day turns,
    // and collected missions do not pay again.
    EXPECT_EQ(next.diamonds, 20);
    EXPECT_EQ(next.lastLogin, std::to_string(friday));
}

}  // namespace
