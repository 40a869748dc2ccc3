#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/currency/CoinManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using game::CoinManager;

TEST(MoneyTextTest, Table)
{
    struct Case
    {
        std::int64_t amount;
        const char* text;
    } cases[] = {
        {0, "0"},
        {950, "950"},
        {9999, "9999"},
        {10000, "10K"},
        {10500, "10.5K"},
        {12345, "12.3K"},
        {15000, "15K"},
        {99999, "100K"},  // 99.999 at one decimal reads 100.0
        {100000, "100K"},
        {999999, "999K"},  // from 100 on the whole part is truncated
        {1000000, "1M"},
        {1005000, "1.01M"},  // 15 significant digits, then half away from zero; printf gives 1.00
        {1010000, "1.01M"},
        {1100000, "1.1M"},  // two decimals end in 0: one decimal instead
        {1234567, "1.23M"},
        {1500000, "1.5M"},
        {9995000, "10M"},
        {9999000, "10M"},
        {2147483647, "2.15B"},
        {1000000000000, "1T"},
        {1000000000000000, "1000T"},  // no suffix after T: the division stops at four
        {-12345, "-12.3K"},
        {-9999, "-9999"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372T"},
        {std::numeric_limits<std::int64_t>::max(), "9223372T"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoinManager::FormatMoney(c.amount), c.text) << c.amount;
    // The int form forwards to the 64-bit one.
    EXPECT_EQ(CoinManager::FormatMoney(std::numeric_limits<int>::min()), "-2.15B");
    EXPECT_EQ(CoinManager::FormatMoney(1005000), "1.01M");
}

class GetUpdateCoinsTest : public WalletFixture
{
};

TEST_F(GetUpdateCoinsTest, SinglePrecisionProductTruncatedAndSaturated)
{
    auto* wallet = Make("Coins")->AddComponent<CoinManager>();
    auto* upgrades = Make("Upgrades")->AddComponent<game::UpgradeManager>();
    struct Case
    {
        float multiplier;
        int coins;
        int expected;
    } cases[] = {
        {1.1f, 37, 40},  // 40.7 truncated
        {1.5f, 250, 375},
        {1.5f, 30, 45},
        {1.1f, 0, 0},
        {1.1f, -5, -5},                    // amounts <= 0 pass unchanged
        {100.0f, 2147483647, 2147483647},  // beyond the int range: saturates instead of wrapping
        {1e30f, 10, 2147483647},
        {std::numeric_limits<float>::quiet_NaN(), 10, 0},
        {-3.0f, 10, -30},
    };
    for (const Case& c : cases)
    {
        upgrades->incomeMultipliers = {c.multiplier};
        EXPECT_EQ(wallet->GetUpdateCoins(c.coins), c.expected) << c.multiplier << " x " << c.coins;
    }
    // The current income level picks the table entry.
    upgrades->incomeMultipliers = game::UpgradeManager::DefaultIncomeMultipliers();
    upgrades->SetIncomeLevel(2);
    EXPECT_EQ(wallet->GetUpdateCoins(37), 40);
}

TEST_F(GetUpdateCoinsTest, WithoutUpgradeManagerCoinsPassAsTheyAre)
{
    auto* wallet = Make("Coins")->AddComponent<CoinManager>();
    EXPECT_EQ(wallet->GetUpdateCoins(37), 37);
}

}  // namespace
}  // namespace metatest
