/*
 * Checks how upgrade prices are computed, from the tier tables up to the manager that hands them
 * out. A price is the base multiplied once for each level gained, then rounded to an int with ties
 * going to the even neighbour. Car and rope prices are also scaled by the static
 * PriceAB::PriceMult, a percentage, while income prices are not. Most tests call
 * UpgradePriceConfig directly; one goes through UpgradeManager, which has a fixed price to fall
 * back on when it has no config.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/LogCapture.h"
#include "game/remotes/PriceAB.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/upgrades/UpgradePriceConfig.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using game::PriceAB;
using game::PriceTier;
using game::UpgradePriceConfig;

// Adds nothing to WalletFixture; the separate type gives these tests a suite name of their own.
class PriceTableTest : public WalletFixture
{
};

// The car and rope values hold at a PriceMult of 100. Growth runs on the unrounded value: car
// level 11 is 100 x 1.4^10 = 2892.55, so 2893, whereas multiplying the rounded 2066 by 1.4 would
// end at 2892.
TEST_F(PriceTableTest, DefaultTablesAtFullPrice)
{
    UpgradePriceConfig config;
    const std::vector<int> car = {100, 140, 196, 274, 384, 538, 753, 1054, 1476, 2066, 2893};
    const std::vector<int> rope = {80, 112, 157, 220, 307, 430, 602, 843, 1181, 1653, 2314};
    const std::vector<int> income = {100, 150, 225, 338, 506, 759, 1139};  // 337.5 goes to the even 338
    for (int level = 1; level <= static_cast<int>(car.size()); ++level)
    {
        EXPECT_EQ(config.GetCarPrice(level), car[static_cast<size_t>(level - 1)]) << level;
        EXPECT_EQ(config.GetRopePrice(level), rope[static_cast<size_t>(level - 1)]) << level;
    }
    for (int level = 1; level <= static_cast<int>(income.size()); ++level)
        EXPECT_EQ(config.GetIncomePrice(level), income[static_cast<size_t>(level - 1)]) << level;
}

TEST_F(PriceTableTest, PriceMultAndHalfToEvenRounding)
{
    UpgradePriceConfig config;
    struct Case
    {
        int priceMult;
        int level;
        int carPrice;
    } cases[] = {
        {50, 1, 50},
        {18, 45, 168770},  // unrounded single-precision 168,770.5 goes to the even neighbour
        {0, 12, 0},        // a scene without PriceAB: every car and rope price is 0
        {-100, 1, -100},   // the publisher's value is taken as it is
    };
    for (const Case& c : cases)
    {
        // The multiplier is static, so it is changed on the class and the existing config picks it
        // up on the next call. At 50 percent the level 1 price of 100 becomes 50.
        PriceAB::PriceMult = c.priceMult;
        EXPECT_EQ(config.GetCarPrice(c.level), c.carPrice) << c.priceMult << " at " << c.level;
    }
    // The income price ignores PriceMult.
    PriceAB::PriceMult = 18;
    EXPECT_EQ(config.GetIncomePrice(4), 338);
}

TEST_F(PriceTableTest, OversizedPricesSaturateInsteadOfWrapping)
{
    UpgradePriceConfig config;
    EXPECT_EQ(config.GetIncomePrice(50), INT_MAX);    // 1.5^49 x 100, about 4.2e10
    EXPECT_EQ(config.GetIncomePrice(5000), INT_MAX);  // infinity
    PriceAB::PriceMult = 2000000000;
    EXPECT_EQ(config.GetCarPrice(50), INT_MAX);
    PriceAB::PriceMult = -2000000000;
    EXPECT_EQ(config.GetCarPrice(50), INT_MIN);
    // NaN compares neither above nor below the int limits, so clamping alone would not catch it,
    // and converting it to int is undefined in C++. It has to come out as 0.
    config.incomeMultiplier = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(config.GetIncomePrice(3), 0);
}

// Tier bounds are inclusive and may overlap or leave gaps. Level 7 lies in the first two tiers and
// takes 2.0 from the earlier one; 25 falls in the gap, and 0 and 99 lie outside, so these three
// take 5.0 from the last tier.
TEST_F(PriceTableTest, TierLookupTakesTheFirstMatchElseTheLastTier)
{
    const std::vector<PriceTier> overlapping = {{1, 10, 2.0f}, {5, 20, 3.0f}, {30, 40, 5.0f}};
    struct Case
    {
        int level;
        float multiplier;
    } cases[] = {{1, 2.0f}, {7, 2.0f}, {11, 3.0f}, {25, 5.0f}, {0, 5.0f}, {99, 5.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(UpgradePriceConfig::GetMultiplierForLevel(overlapping, c.level), c.multiplier) << c.level;
    EXPECT_EQ(UpgradePriceConfig::GetMultiplierForLevel({}, 3), 1.1f);
    // No tiers: 1.1 per level from the base.
    EXPECT_EQ(UpgradePriceConfig::CalculateTieredPrice(100, {}, 3), 121);
}

TEST_F(PriceTableTest, ManagerWithoutConfigMakesCoinUpgradesUnaffordable)
{
    auto* upgrades = Make("Upgrades")->AddComponent<game::UpgradeManager>();
    engine::LogCapture log;
    EXPECT_EQ(upgrades->GetCarUpgradePrice(), 99999);
    EXPECT_EQ(upgrades->GetRopeUpgradePrice(), 99999);
    EXPECT_EQ(upgrades->GetIncomeUpgradePrice(), 99999);
    // One error for each price asked, so the three calls above give exactly three.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("UpgradePriceConfig не назначен!"));

    upgrades->priceConfig = std::make_shared<UpgradePriceConfig>();
    upgrades->SetCarLevel(3);
    upgrades->SetIncomeLevel(4);
    EXPECT_EQ(upgrades->GetCarUpgradePrice(), 196);
    EXPECT_EQ(upgrades->GetIncomeUpgradePrice(), 338);
}

TEST_F(PriceTableTest, PreviewListsThirtyLevels)
{
    UpgradePriceConfig config;
    engine::LogCapture log;
    config.PreviewCarPrices();
    const std::vector<std::string> lines = log.Texts();
    // The whole preview is one log entry with line breaks inside it, not one entry per level.
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix check.
    EXPECT_EQ(lines[0].rfind("Car Prices:\nLv.1 → Lv.2: 100\nLv.2 → Lv.3: 140\n", 0), 0u);
    EXPECT_NE(lines[0].find("Lv.30 → Lv.31: "), std::string::npos);
}

}  // namespace
}  // namespace metatest
