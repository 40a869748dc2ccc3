/*
 * Checks the rules that the coin, diamond and ruby wallets share, then the coin counter, the
 * single-instance rule and the pickup popups. The shared rules run in one loop over WalletView
 * entries, which wrap each wallet's differently named methods in the same set of callables.
 * Balances live in the settings store and fall back to a start amount while no key is stored, so
 * tests look at the store as well as at the getters. Listeners and captured log lines show which
 * calls count as a change.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/currency/CoinManager.h"
#include "game/currency/DiamondManager.h"
#include "game/currency/RubyManager.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using engine::SettingsStore;
using game::CoinManager;
using game::DiamondManager;
using game::RubyManager;

// One wallet seen through the operations the three share, so every rule is checked on each.
struct WalletView
{
    // Given to SCOPED_TRACE, so a failure inside the shared loop tells which wallet broke the
    // rule.
    std::string name;
    // Settings key of the balance. It is absent until a change is stored, which is how the tests
    // tell a start amount from a saved one.
    const char* key;
    int start;
    // The callables capture raw pointers to the wallet components, so a view must not be used
    // after its scene objects are destroyed.
    std::function<int()> balance;
    std::function<void(int)> set;
    std::function<void(int)> add;
    std::function<bool(int)> spend;
    std::function<void(std::function<void(int)>)> listen;
    const char* addLog;      // after adding 50 to 100
    const char* spendLog;    // after spending 40 of 150
    const char* refusalLog;  // asking 111 of 110
};

class WalletTest : public WalletFixture
{
protected:
    // Start amounts may be set after creation because a balance is not copied at that point: while
    // no key is stored, a read falls back to the start field. With all three at 100 the same
    // numbers fit each wallet: 100 + 50 = 150, then 150 - 40 = 110, and asking for 111 is refused.
    std::vector<WalletView> MakeWallets()
    {
        auto* coins = Make("Coins")->AddComponent<CoinManager>();
        auto* diamonds = Make("Diamonds")->AddComponent<DiamondManager>();
        auto* rubies = Make("Rubies")->AddComponent<RubyManager>();
        // The same starting point for each: 100 (the coin start amount).
        diamonds->startDiamonds = 100;
        rubies->startRubies = 100;
        return {
            {"coins", "PlayerCoins", 100, [=] { return coins->Coins(); }, [=](int v) { coins->SetCoins(v); },
             [=](int v) { coins->AddCoins(v); }, [=](int v) { return coins->SpendCoins(v); },
             [=](std::function<void(int)> f) { coins->OnCoinsChanged.Add(f); }, "+ 50 монет. Всего: 150",
             "- 40 монет. Осталось: 110", "Не хватает монет! Нужно: 111, есть: 110"},
            {"diamonds", "PlayerDiamonds", 100, [=] { return diamonds->Diamonds(); },
             [=](int v) { diamonds->SetDiamonds(v); }, [=](int v) { diamonds->AddDiamonds(v); },
             [=](int v) { return diamonds->SpendDiamonds(v); },
             [=](std::function<void(int)> f) { diamonds->OnDiamondsChanged.Add(f); },
             "+ 50 алмазов. Всего: 150", "- 40 алмазов. Осталось: 110",
             "Не хватает алмазов! Нужно: 111, есть: 110"},
            {"rubies", "PlayerRubies", 100, [=] { return rubies->Rubies(); },
             [=](int v) { rubies->SetRubies(v); }, [=](int v) { rubies->AddRubies(v); },
             [=](int v) { return rubies->SpendRubies(v); },
             [=](std::function<void(int)> f) { rubies->OnRubiesChanged.Add(f); }, "+ 50 рубинов. Всего: 150",
             "- 40 рубинов. Осталось: 110", "Не хватает рубинов! Нужно: 111, есть: 110"},
        };
    }
};

// Reading a balance must not create its key. The first real change does: AddCoins(5) starts from
// the fallback of 100 and stores 105.
TEST_F(WalletTest, FreshInstallReadsStartAmountsWithoutStoringThem)
{
    auto* coins = Make("Coins")->AddComponent<CoinManager>();
    auto* diamonds = Make("Diamonds")->AddComponent<DiamondManager>();
    auto* rubies = Make("Rubies")->AddComponent<RubyManager>();
    EXPECT_EQ(coins->Coins(), 100);
    EXPECT_EQ(diamonds->Diamonds(), 0);
    EXPECT_EQ(rubies->Rubies(), 0);
    SettingsStore& store = SettingsStore::Current();
    EXPECT_FALSE(store.HasKey("PlayerCoins"));
    coins->AddCoins(5);
    EXPECT_EQ(store.GetInt("PlayerCoins"), 105);
    // Never cached: a value written behind the wallet's back is what it reads.
    store.SetInt("PlayerDiamonds", 7);
    EXPECT_EQ(diamonds->Diamonds(), 7);
}

// Zero and negative amounts are no change: adding them does nothing, and spending them succeeds
// without touching the balance. A refusal logs a line but announces nothing. Listeners therefore
// hear two values in all, 150 after the add and 110 after the spend.
TEST_F(WalletTest, AddSpendAndRefusalRules)
{
    for (const WalletView& w : MakeWallets())
    {
        SCOPED_TRACE(w.name);
        std::vector<int> announced;
        // The listener keeps a reference to this iteration's vector and is not removed, so the
        // wallet must not change once the iteration is over.
        w.listen([&](int v) { announced.push_back(v); });
        engine::LogCapture log;

        w.add(0);
        w.add(-5);
        EXPECT_EQ(w.balance(), 100);
        // Nothing announced, logged or stored: a wallet that wrote its unchanged balance back
        // would fail on the key check.
        EXPECT_TRUE(announced.empty());
        EXPECT_TRUE(log.Texts().empty());
        EXPECT_FALSE(SettingsStore::Current().HasKey(w.key));

        w.add(50);
        EXPECT_EQ(w.balance(), 150);
        EXPECT_TRUE(log.Contains(w.addLog));
        // Saved at once: nothing left for a later save.
        EXPECT_FALSE(SettingsStore::Current().IsDirty());

        EXPECT_TRUE(w.spend(0));
        EXPECT_TRUE(w.spend(-3));
        EXPECT_EQ(w.balance(), 150);
        EXPECT_TRUE(w.spend(40));
        EXPECT_EQ(w.balance(), 110);
        EXPECT_TRUE(log.Contains(w.spendLog));

        // One more than the balance is the smallest amount that must be refused, and the refusal
        // must leave all 110 in place.
        EXPECT_FALSE(w.spend(111));
        EXPECT_EQ(w.balance(), 110);
        EXPECT_TRUE(log.Contains(w.refusalLog));

        EXPECT_EQ(announced, (std::vector<int>{150, 110}));
    }
}

// INT_MAX - 10 + 100 does not fit in an int, and a plain signed addition would overflow. The
// wallets clamp instead, hand listeners the clamped value, and stay at INT_MAX when more is added.
// The full amount can still be spent, down to exactly 0.
TEST_F(WalletTest, BalancesSaturateAtTheInt32Maximum)
{
    for (const WalletView& w : MakeWallets())
    {
        SCOPED_TRACE(w.name);
        int last = 0;
        w.listen([&](int v) { last = v; });
        w.set(INT_MAX - 10);
        w.add(100);
        EXPECT_EQ(w.balance(), INT_MAX);
        EXPECT_EQ(last, INT_MAX);
        w.add(INT_MAX);
        EXPECT_EQ(w.balance(), INT_MAX);
        EXPECT_TRUE(w.spend(INT_MAX));
        EXPECT_EQ(w.balance(), 0);
    }
}

// The offset changes the labels and not the stored balance: 1000 - 300 shows 700 while Coins()
// still returns 1000. Both labels are filled from textFormat, whose {0} takes the shortened
// amount, so 1500000 becomes 1.5M while 1000 stays in full.
TEST_F(WalletTest, CounterShowsBalancePlusVisualOffset)
{
    auto* coins = Make("Coins")->AddComponent<CoinManager>();
    coins->coinsText = MakeLabel("Counter");
    coins->coinsTextLegacy = MakeLabel("Legacy");
    coins->textFormat = "{0} coins";
    coins->SetCoins(1000);
    engine::LogCapture log;

    coins->ChangeVisualOffset(-300);
    EXPECT_EQ(coins->coinsText->GetText(), "700 coins");
    EXPECT_EQ(coins->coinsTextLegacy->GetText(), "700 coins");
    EXPECT_TRUE(log.Contains("OFFSET==-300"));
    EXPECT_EQ(coins->Coins(), 1000);  // only the display moves

    coins->SetVisualOffset(0);
    EXPECT_EQ(coins->coinsText->GetText(), "1000 coins");

    coins->SetCoins(1500000);
    EXPECT_EQ(coins->coinsText->GetText(), "1.5M coins");

    // Balance + offset saturates too.
    coins->SetCoins(INT_MAX);
    // INT_MAX + 10 would wrap to a negative number; clamped, 2147483647 is shown as 2.15B.
    coins->ChangeVisualOffset(10);
    EXPECT_EQ(coins->coinsText->GetText(), "2.15B coins");
}

TEST_F(WalletTest, SecondWalletDestroysItsOwnObject)
{
    auto* first = Make("Coins")->AddComponent<CoinManager>();
    engine::GameObject* secondObject = Make("Coins2");
    // The Ref turns empty when its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> second = secondObject;
    // The duplicate is destroyed while the component is being added, so the returned pointer is
    // not kept.
    secondObject->AddComponent<CoinManager>();
    EXPECT_EQ(CoinManager::Instance.Get(), first);
    EXPECT_FALSE(second);
}

// Follows one popup through its life: hidden, shown at scale 0.5, grown to 1, faded and hidden
// again. Sixty frames make 0.5 s, and they advance the popup although the time scale is 0.
TEST_F(WalletTest, PickupPopupPlaysOnUnscaledTimeAndRestartsCleanly)
{
    auto* coins = Make("Coins")->AddComponent<CoinManager>();
    auto* diamonds = Make("Diamonds")->AddComponent<DiamondManager>();
    engine::Text* coinLabel = MakeLabel("CoinPopup");
    engine::Text* diamondLabel = MakeLabel("DiamondPopup");
    coins->pickupPopupText = coinLabel;
    diamonds->pickupPopupText = diamondLabel;
    Frames(1);
    EXPECT_FALSE(coinLabel->GetGameObject().ActiveSelf());  // hidden at start

    // The crash slow motion must not hold the popup: only real time counts.
    engine::Time::SetTimeScale(0.0f);
    coins->AddCoinsWithPopup(12000, engine::Vector3(1.0f, 2.0f, 3.0f));
    diamonds->AddDiamondsWithPopup(12000);
    EXPECT_EQ(coinLabel->GetText(), "+12K");       // money text for coins
    EXPECT_EQ(diamondLabel->GetText(), "+12000");  // plain integer for diamonds
    EXPECT_TRUE(coinLabel->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(coinLabel->GetTransform().LocalScale().x, 0.5f);

    Frames(60);  // 0.5 s: grown and settled, not yet faded out
    EXPECT_NEAR(coinLabel->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(coinLabel->Alpha(), 1.0f);

    // A new pickup completes the running popup at once and starts again from scale 0.5, alpha 1.
    coins->AddCoinsWithPopup(5, engine::Vector3());
    // The first popup is only halfway through here. If its remaining steps kept running, they
    // would fade or hide the new text too early, so scale and alpha must be back at their starting
    // values.
    EXPECT_EQ(coinLabel->GetText(), "+5");
    EXPECT_TRUE(coinLabel->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(coinLabel->GetTransform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(coinLabel->Alpha(), 1.0f);

    // 125 frames are about 1.04 s, just enough for the restarted coin popup. The diamond popup was
    // not restarted and has had 185 frames, about 1.54 s.
    Frames(125);  // past the 1 s popup
    EXPECT_FALSE(coinLabel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(diamondLabel->GetGameObject().ActiveSelf());
    // Restarting the popup must not lose money: both amounts are paid, 12105 in all.
    EXPECT_EQ(coins->Coins(), 100 + 12000 + 5);
}

}  // namespace
}  // namespace metatest
