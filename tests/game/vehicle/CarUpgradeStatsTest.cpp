// The car's stats from its upgrade level and the remote switches, and the table generators behind them.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/physics/RigidBody.h"
#include "game/ads/AdvertController.h"
#include "game/remotes/NoProgAB.h"
#include "game/remotes/RandomTimeAB.h"
#include "game/remotes/RewardMinusAB.h"
#include "game/remotes/TargetCarSpeed.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/vehicle/CarUpgradeStats.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;
using game::CarUpgradeStats;

// Checks how the upgrade level and the remote switches become the car's drive time, brake, force
// and target speed, and how the tables behind them are generated and printed. Fixture tests set
// the level and switches, call UpdateStats and compare what it wrote to the car with what the
// stats getters report. The two can differ, since the speed factor and the random cut reach only
// the car's drive time. The switches are static and shared by all instances, so they must be set
// before the update that reads them. The table tests need no car.
class CarUpgradeStatsTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        car = Car();
        stats = car->GetGameObject().AddComponent<CarUpgradeStats>();
        stats->carCont = car;
        // Entry i holds i (drive time), 100 + i (brake) and 1000 + i (force), so a value names its entry.
        for (int i = 0; i < CarUpgradeStats::kLevelCount; ++i)
        {
            stats->maxTimeLevels[i] = static_cast<float>(i);
            stats->stopPowerLevels[i] = 100.0f + static_cast<float>(i);
            stats->forcePowerLevels[i] = 1000.0f + static_cast<float>(i);
        }
    }

    TestCar* car = nullptr;
    CarUpgradeStats* stats = nullptr;
};

TEST_F(CarUpgradeStatsTest, DriveTimeEntryFollowsTheNoProgressSwitches)
{
    enum Ads
    {
        None,
        NotRewarded,
        Rewarded
    };
    struct Case
    {
        bool noProg;
        bool rewardMinus;
        Ads ads;
        int level;
        // Without the step, level 7 reads entry 6; with it, levels go in groups of five, so 7
        // reads entry 5 and 5 reads entry 0. Level 45 must give the last entry, 39: cutting the
        // level to 40 before grouping would give 35. RewardMinus limits the step to rewarded users
        // and does nothing while NoProg is off.
        int entry;
    } cases[] = {
        {false, false, None, 7, 6},    {true, false, None, 7, 5},    {true, false, None, 5, 0},
        {true, false, None, 45, 39},   {false, false, None, 45, 39}, {true, true, NotRewarded, 7, 6},
        {true, true, Rewarded, 7, 5},  {true, true, None, 7, 6},  // no ad policy: not a rewarded user
        {false, true, Rewarded, 7, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "NoProg " << c.noProg << ", RewardMinus " << c.rewardMinus
                                        << ", ads " << c.ads << ", level " << c.level);
        // Called by hand so that each row gets a new car and refilled tables; car and stats point
        // to the new objects from here on.
        SetUp();
        Upgrades(c.level);
        if (c.ads != None)
            GameObject::Create("Ads")->AddComponent<game::AdvertController>()->SetIsRewardedUser(c.ads ==
                                                                                                 Rewarded);
        game::NoProgAB::NoProg = c.noProg;
        game::RewardMinusAB::RewardMinus = c.rewardMinus;
        stats->UpdateStats();
        EXPECT_EQ(car->MaxTime, static_cast<float>(c.entry));
        EXPECT_EQ(stats->CurrentMaxTime(), static_cast<float>(c.entry));
        // The plain lookups never step.
        EXPECT_EQ(car->StopPower, 100.0f + static_cast<float>(std::min(c.level, 40) - 1));
    }
}

TEST_F(CarUpgradeStatsTest, PlainLookupsFallBackToTheirDefaults)
{
    struct Case
    {
        const char* what;
        bool manager;
        bool useLevels;
        bool emptyTables;
        float stop;
        float force;
        // Level 7 reads entry 6 of each table: 106, 1006 and 6. Without a manager, brake and force
        // take their defaults, 10 and 100, and not entry 0, which would be 100 and 1000; drive
        // time does read entry 0, hence 0.
        float maxTime;
    } cases[] = {
        {"tables", true, true, false, 106.0f, 1006.0f, 6.0f},
        {"levels off: drive time still from the table", true, false, false, 10.0f, 100.0f, 6.0f},
        {"no upgrade manager: level 1", false, true, false, 10.0f, 100.0f, 0.0f},
        {"empty tables", true, true, true, 10.0f, 100.0f, 30.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.manager)
            Upgrades(7);
        stats->useCarLevelUpgrade = c.useLevels;
        if (c.emptyTables)
            stats->stopPowerLevels.clear(), stats->forcePowerLevels.clear(), stats->maxTimeLevels.clear();
        stats->UpdateStats();
        EXPECT_EQ(car->StopPower, c.stop);
        EXPECT_EQ(car->ForcePower, c.force);
        EXPECT_EQ(car->MaxTime, c.maxTime);
        EXPECT_EQ(stats->CurrentStopPower(), c.stop);
        EXPECT_EQ(stats->CurrentForcePower(), c.force);
        // The level is still reported as 7 when useCarLevelUpgrade is off; that flag affects only
        // the brake and force lookups.
        EXPECT_EQ(stats->CurrentLevel(), c.manager ? 7 : 1);
    }
    // Read before the next SetUp; the row with empty tables is the last one to update.
    EXPECT_TRUE(log.Contains("maxTimeLevels is empty"));

    // The per-level getters ignore the switches and the manager, and clamp the level to the table.
    SetUp();
    game::NoProgAB::NoProg = true;
    // Entry 6 although NoProg is on; the step would have given 5.
    EXPECT_EQ(stats->GetMaxTimeForLevel(7), 6.0f);
    EXPECT_EQ(stats->GetStopPowerForLevel(45), 139.0f);
    EXPECT_EQ(stats->GetForcePowerForLevel(0), 1000.0f);
    // The fixture leaves this table unfilled but not empty, so its 0 is returned as it is; only a
    // cleared table gives the default of 50.
    EXPECT_EQ(stats->GetTargetSpeedForLevel(3), 0.0f);
    stats->targetSpeedLevels.clear();
    EXPECT_EQ(stats->GetTargetSpeedForLevel(3), 50.0f);
    EXPECT_EQ(CarUpgradeStats::GetLevelGroup(7), 5);
    EXPECT_EQ(CarUpgradeStats::GetLevelGroup(5), 0);
}

TEST_F(CarUpgradeStatsTest, RemoteTargetSpeedScalesTheDriveTime)
{
    Upgrades(21);  // entry 20: 20 s at the reference speed
    struct Case
    {
        int speed;
        float targetSpeed;
        // Drive time is scaled by 65 / speed: 80 gives 20 x 0.8125 = 16.25, and 130 gives 20 x 0.5
        // = 10.
        float maxTime;
        const char* logged;
        bool warned;
    } cases[] = {
        {65, 65.0f, 20.0f, "20TIMECAR", false},
        {130, 130.0f, 10.0f, "10TIMECAR", false},  // a float division of the int switch
        {80, 80.0f, 16.25f, "16.25TIMECAR", false},
        {0, 65.0f, 20.0f, "20TIMECAR", true},  // unusable: the reference speed instead
        {-5, 65.0f, 20.0f, "20TIMECAR", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        // One car serves all rows and three of them expect the same text, so an older line would
        // satisfy the check; the warning count is also per update.
        log.Clear();
        game::TargetCarSpeed::Speed = c.speed;
        stats->UpdateStats();
        EXPECT_EQ(car->targetSpeed, c.targetSpeed);
        EXPECT_EQ(stats->CurrentTargetSpeed(), c.targetSpeed);
        EXPECT_EQ(car->MaxTime, c.maxTime);
        EXPECT_EQ(stats->CurrentMaxTime(), 20.0f);  // without the speed factor
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1u : 0u);
    }
}

TEST_F(CarUpgradeStatsTest, RandomCutIsDrawnAtEveryUpdateWithinTheClosedRange)
{
    Upgrades(21);
    game::RandomTimeAB::RandomTime = true;
    game::TargetCarSpeed::Speed = 130;
    std::vector<float> seen;
    for (int i = 0; i < 50; ++i)
    {
        stats->UpdateStats();
        // (20 - r) x 0.5 with r in [0, 1.9]
        EXPECT_GE(car->MaxTime, 9.05f - 1e-5f);
        // The cut comes off before the speed factor is applied; taken off afterwards, it could
        // bring the time down to 8.1.
        EXPECT_LE(car->MaxTime, 10.0f);
        seen.push_back(car->MaxTime);
    }
    std::sort(seen.begin(), seen.end());
    // After sorting, the ends are the smallest and largest times. A cut drawn once and kept would
    // give a spread of 0.
    EXPECT_GT(seen.back() - seen.front(), 0.8f);  // of at most 0.95
    EXPECT_EQ(stats->CurrentMaxTime(), 20.0f);    // without the cut
}

TEST_F(CarUpgradeStatsTest, StatsFollowCarUpgradesAndAnnounceEachUpdate)
{
    game::UpgradeManager* upgrades = Upgrades(3);
    int announced = 0;
    // Added before the first step so that the update made at start is counted too.
    stats->onStatsUpdated.AddListener([&announced] { ++announced; });
    Step();  // start: subscribes, then updates
    EXPECT_EQ(car->MaxTime, 2.0f);
    EXPECT_EQ(announced, 1);
    // No step and no direct UpdateStats call follows: the subscription made at start updates the
    // car at once, to entry 9 for level 10.
    upgrades->SetCarLevel(10);
    EXPECT_EQ(car->MaxTime, 9.0f);
    EXPECT_EQ(announced, 2);

    // Without a car the update logs the problem and returns before announcing, so the count stays
    // at 2.
    stats->carCont.Reset();
    stats->UpdateStats();
    EXPECT_EQ(announced, 2);
    EXPECT_TRUE(log.Contains("carCont is not set"));
}

TEST(CarStatsTableTest, GeneratorTakesABigStepIntoEveryFifthLevelAndEndsExactly)
{
    std::vector<float> table(40);
    CarUpgradeStats::GenerateTable(table, 0.0f, 30.0f, 0.5f, 2.0f);
    // inc = 30 / (8 x 2 + 32 x 0.5) = 0.9375; values at one decimal, halves to the even digit.
    struct Entry
    {
        // Small steps are 0.46875 and big ones 1.875. Entry 5 is 4 x 0.46875 + 1.875 = 3.75,
        // rounded to 3.8. The 39 steps hold 7 big and 32 small ones and reach only 28.125, because
        // inc is worked out for 8 big steps; that is why the last entry has to be set to the end
        // value.
        int index;
        float value;
    } entries[] = {
        {0, 0.0f},   {1, 0.5f},   {4, 1.9f}, {5, 3.8f},  // the big step into level 6
        {15, 11.2f},                                     // 112.5 tenths
        {35, 26.2f},                                     // 262.5 tenths
        {38, 27.7f}, {39, 30.0f},                        // forced to the end from 28.1
    };
    for (const Entry& e : entries)
        EXPECT_FLOAT_EQ(table[e.index], e.value) << "entry " << e.index;

    std::vector<float> two(2);
    CarUpgradeStats::GenerateTable(two, 0.25f, 1.0f, 1.0f, 1.0f);
    // The start value is rounded as well: 2.5 tenths go to the even digit, 2.
    EXPECT_FLOAT_EQ(two[0], 0.2f);
    EXPECT_FLOAT_EQ(two[1], 1.0f);
    std::vector<float> none;
    CarUpgradeStats::GenerateTable(none, 0.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(none.empty());
}

TEST(CarStatsTableTest, CommandsGenerateAndPreviewTheFourTables)
{
    LogCapture log;
    CarUpgradeStats stats;
    stats.GenerateAllTables();
    EXPECT_EQ(stats.stopPowerLevels.front(), 10.0f);
    EXPECT_EQ(stats.stopPowerLevels.back(), 50.0f);
    EXPECT_EQ(stats.maxTimeLevels.back(), 30.0f);
    EXPECT_EQ(stats.forcePowerLevels.front(), 300.0f);
    EXPECT_EQ(stats.forcePowerLevels.back(), 2000.0f);
    EXPECT_EQ(stats.targetSpeedLevels.front(), 20.0f);
    EXPECT_EQ(stats.targetSpeedLevels.back(), 100.0f);
    const std::vector<std::string> lines = log.Texts();
    // One summary line, then one preview for each table, from StopPower to TargetSpeed.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Все таблицы сгенерированы (40 уровней)!");
    // A find from position 0 that returns 0 means the text starts with this. Level 1 has no
    // predecessor, so its difference is its own value.
    EXPECT_EQ(lines[1].rfind("=== StopPower ===\nLv. 1:    10.0 (+ 10.0)\n", 0), 0u);
    EXPECT_EQ(lines[4].rfind("=== TargetSpeed ===\n", 0), 0u);
}

TEST(CarStatsTableTest, PreviewListsLevelsDifferencesAndEveryFifthMark)
{
    LogCapture log;
    // The difference is taken from the unrounded values: 9.25 - 9.0 = 0.25 prints as 0.3, and 12.5
    // - 9.25 = 3.25 as 3.3. Falling and equal values are included to show a negative and a zero
    // difference.
    CarUpgradeStats::PreviewTable("MaxTime", {10.0f, 9.0f, 9.25f, 12.5f, 12.5f, 13.0f});
    CarUpgradeStats::PreviewTable("StopPower", {});
    const std::vector<std::string> lines = log.Texts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "=== MaxTime ===\n"
              "Lv. 1:    10.0 (+ 10.0)\n"
              "Lv. 2:     9.0 (+ -1.0)\n"
              "Lv. 3:     9.3 (+  0.3)\n"  // the text rounds halves away from zero
              "Lv. 4:    12.5 (+  3.3)\n"
              "Lv. 5:    12.5 (+  0.0) <<<\n"
              "Lv. 6:    13.0 (+  0.5)\n");
    EXPECT_EQ(lines[1], "StopPower: ПУСТАЯ");
}

}  // namespace
}  // namespace cartest
