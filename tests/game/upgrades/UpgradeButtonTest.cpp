/*
 * Drives upgrade cards through their real buttons and checks what they show and what a click does.
 * A card reads its level and price from UpgradeManager and refreshes when a level or a wallet
 * changes, so the tests change those and then read the labels. Coin cards switch to a diamond
 * fallback button once no coin upgrade is affordable; the turbine card is paid in diamonds
 * throughout. A click without enough diamonds opens the shop popup instead of buying. Cards must
 * be filled in before the first frame, which starts them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Text.h"
#include "game/currency/CoinManager.h"
#include "game/currency/DiamondManager.h"
#include "game/run/GameManager.h"
#include "game/ui/Popup.h"
#include "game/upgrades/UpgradeButton.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/upgrades/UpgradePriceConfig.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

using game::UpgradeButton;
using game::UpgradeType;

class UpgradeButtonTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        coins = Make("Coins")->AddComponent<game::CoinManager>();
        diamonds = Make("Diamonds")->AddComponent<game::DiamondManager>();
        engine::GameObject* shopObject = Make("Shop");
        shopObject->SetActive(false);
        shop = shopObject->AddComponent<game::Popup>();
        shop->openSettings.duration = 0.0f;  // instant: one tween update completes it
        shop->closeSettings.duration = 0.0f;
        // This is the popup that opens when a click finds too few diamonds, so the tests can watch
        // it to tell a refusal from a purchase.
        diamonds->shopPopup = shop;
        upgrades = Make("Upgrades")->AddComponent<game::UpgradeManager>();
        // Without a config the coin prices would all be 99999 and the price labels below would not
        // match.
        upgrades->priceConfig = std::make_shared<game::UpgradePriceConfig>();
    }

    // Plain pointers to the parts of one card, for use only while its objects exist.
    struct Widget
    {
        UpgradeButton* button;
        engine::Button* main;
        engine::Button* fallback;
        engine::GameObject* fallbackObject;
    };

    Widget MakeButton(UpgradeType type, int pips = 0)
    {
        engine::GameObject* object = Make("Upgrade");
        // UpgradeButton is not handed this button; it works with the one on its own object, so
        // both components have to sit on the same object. The fallback button lives on a child and
        // is assigned explicitly.
        auto* main = object->AddComponent<engine::Button>();
        auto* button = object->AddComponent<UpgradeButton>();
        button->upgradeType = type;
        button->priceText = MakeLabel("Price");
        button->levelText = MakeLabel("Level");
        button->incomeMultiplierText = MakeLabel("Multiplier");
        button->diamondFallbackPriceText = MakeLabel("DiamondPrice");
        engine::GameObject* fallbackObject = Make("Fallback", object);
        button->diamondFallbackObject = fallbackObject;
        auto* fallback = fallbackObject->AddComponent<engine::Button>();
        button->diamondFallbackButton = fallback;
        // With the default of 0 the list stays empty, as for a card without level pips.
        for (int i = 0; i < pips; ++i)
            button->levelIndicators.emplace_back(Make("Pip" + std::to_string(i), object));
        return {button, main, fallback, fallbackObject};
    }

    // Counts the active pips without checking which ones they are.
    static int ShownPips(const UpgradeButton& button)
    {
        int shown = 0;
        for (const auto& pip : button.levelIndicators)
            shown += pip->ActiveSelf() ? 1 : 0;
        return shown;
    }

    game::CoinManager* coins = nullptr;
    game::DiamondManager* diamonds = nullptr;
    game::Popup* shop = nullptr;

    // Not a plain query: even a popup with zero duration needs one tween update to finish opening
    // or closing. The update passes zero time, so other tweens do not move forward.
    bool ShopOpen()
    {
        engine::TweenManager::Update(0.0f, 0.0f);
        return shop->IsOpen();
    }
    game::UpgradeManager* upgrades = nullptr;
};

TEST_F(UpgradeButtonTest, CoinModeShowsPriceLevelAndMultiplier)
{
    Widget car = MakeButton(UpgradeType::Car);
    Widget income = MakeButton(UpgradeType::Income);
    Widget turbine = MakeButton(UpgradeType::Turbine);
    Frames(1);
    EXPECT_EQ(car.button->priceText->GetText(), "<sprite index=0> 100");
    EXPECT_EQ(car.button->levelText->GetText(), "1");
    EXPECT_TRUE(car.main->Interactable());
    EXPECT_FALSE(car.fallbackObject->ActiveSelf());
    // The turbine is clickable below its maximum even without diamonds: the click opens the shop.
    EXPECT_TRUE(turbine.main->Interactable());

    // Level events refresh every button.
    upgrades->SetIncomeLevel(2);
    EXPECT_EQ(income.button->incomeMultiplierText->GetText(), "x1.1");
    // Covers the 3760 asked at level 12 but not the price at level 30, so the same wallet shows an
    // enabled and a disabled card. Prices that large are also shortened, here to 205K.
    coins->SetCoins(12345);
    upgrades->SetCarLevel(12);  // 2,892.55 x 1.3
    EXPECT_EQ(car.button->priceText->GetText(), "<sprite index=0> 3760");
    upgrades->SetCarLevel(30);
    EXPECT_EQ(car.button->priceText->GetText(), "<sprite index=0> 205K");
    EXPECT_FALSE(car.main->Interactable());
    upgrades->SetCarLevel(50);
    EXPECT_EQ(car.button->priceText->GetText(), "MAX");
    EXPECT_FALSE(car.main->Interactable());
    upgrades->SetTurbineLevel(50);
    EXPECT_EQ(turbine.button->priceText->GetText(), "MAX");
    EXPECT_FALSE(turbine.main->Interactable());
}

// The row starts over after each ten levels: shown pips are (level - 1) % 10 + 1. Level 20 gives
// 19 % 10 + 1 = 10, a full row rather than an empty one, and level 23 gives 3.
TEST_F(UpgradeButtonTest, PipsFillAndStartAgain)
{
    Widget rope = MakeButton(UpgradeType::Rope, 10);
    Frames(1);
    struct Case
    {
        int level;
        int shown;
    } cases[] = {{1, 1}, {5, 5}, {10, 10}, {11, 1}, {20, 10}, {23, 3}};
    for (const Case& c : cases)
    {
        upgrades->SetRopeLevel(c.level);
        EXPECT_EQ(ShownPips(*rope.button), c.shown) << c.level;
    }
}

// The fraction is the position in the row divided by the last position: level 6 of 11 pips is 5 /
// 10 = 0.5. A single pip has no range to divide by and gives 0. Zero pips count as a row of five,
// so level 3 gives 2 / 4 and level 6 starts again at 0.
TEST(UpgradeButtonPitchTest, PitchFollowsThePips)
{
    struct Case
    {
        int level, pips;
        float t;
    } cases[] = {{1, 10, 0.0f}, {10, 10, 1.0f}, {11, 10, 0.0f}, {6, 11, 0.5f}, {7, 1, 0.0f},
                 {1, 0, 0.0f},  {3, 0, 0.5f},   {5, 0, 1.0f},   {6, 0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UpgradeButton::PitchFraction(c.level, c.pips), c.t) << c.level << "/" << c.pips;
}

TEST_F(UpgradeButtonTest, DiamondFallbackAfterTheLastAffordablePurchase)
{
    Widget car = MakeButton(UpgradeType::Car);
    Frames(1);
    // Exactly the level 1 price, so the purchase empties the wallet and leaves no coin upgrade
    // affordable, which is what turns on diamond mode.
    coins->SetCoins(100);
    car.main->Press();
    EXPECT_EQ(upgrades->CarLevel(), 2);
    EXPECT_TRUE(car.button->isDiamondMode);
    EXPECT_TRUE(car.fallbackObject->ActiveSelf());
    EXPECT_EQ(car.button->diamondFallbackPriceText->GetText(), "<sprite index=1>1");

    // No diamonds: the click opens the diamond shop and buys nothing.
    car.fallback->Press();
    EXPECT_TRUE(ShopOpen());
    EXPECT_EQ(upgrades->CarLevel(), 2);

    // The first fallback purchase costs 1, leaving 4, and raises the running price to 2. Coins are
    // still at 0, so the card stays in diamond mode.
    diamonds->SetDiamonds(5);
    car.fallback->Press();
    EXPECT_EQ(upgrades->CarLevel(), 3);
    EXPECT_EQ(diamonds->Diamonds(), 4);
    EXPECT_EQ(car.button->diamondFallbackPriceText->GetText(), "<sprite index=1>2");
    EXPECT_TRUE(car.button->isDiamondMode);

    // Some coin upgrade affordable again: back to coin mode at the next refresh.
    coins->SetCoins(100000);
    EXPECT_FALSE(car.button->isDiamondMode);
    EXPECT_FALSE(car.fallbackObject->ActiveSelf());
    EXPECT_EQ(car.button->priceText->GetText(), "<sprite index=0> 196");
}

TEST_F(UpgradeButtonTest, TurbineClickOpensShopOrStopsAtMax)
{
    Widget turbine = MakeButton(UpgradeType::Turbine);
    Frames(1);
    // Out of reach it looks like a coin card out of reach, though a click still opens the shop.
    const engine::Color authored = engine::ColorBlock{}.normalColor;
    EXPECT_EQ(turbine.main->colors.normalColor, turbine.main->colors.disabledColor);
    turbine.main->Press();
    EXPECT_TRUE(ShopOpen());
    EXPECT_EQ(upgrades->TurbineLevel(), 1);
    shop->Close();
    EXPECT_FALSE(ShopOpen());

    // Enough for the first price of 1 only. After the purchase the wallet is empty and the price
    // is 2, so the card is dimmed again until 2 diamonds are there.
    diamonds->SetDiamonds(1);
    turbine.main->Press();
    EXPECT_EQ(upgrades->TurbineLevel(), 2);
    EXPECT_EQ(turbine.button->priceText->GetText(), "<sprite index=0> 2");
    EXPECT_EQ(turbine.main->colors.normalColor, turbine.main->colors.disabledColor);
    diamonds->SetDiamonds(2);
    EXPECT_EQ(turbine.main->colors.normalColor, authored);

    upgrades->SetTurbineLevel(50);
    engine::LogCapture log;
    // Calls the handler directly because the button is not interactable at level 50, and shows
    // that the handler itself also stops at the maximum.
    turbine.button->OnClick();
    EXPECT_TRUE(log.Contains("Турбина уже максимального уровня!"));
    EXPECT_FALSE(ShopOpen());
}

// The static list holds only enabled cards. Deactivating or destroying one removes it at once,
// with no frame in between, and activating it again puts it back.
TEST_F(UpgradeButtonTest, RegistryFollowsEnableAndDestroy)
{
    Widget a = MakeButton(UpgradeType::Car);
    Widget b = MakeButton(UpgradeType::Rope);
    Frames(1);
    ASSERT_EQ(UpgradeButton::allButtons.size(), 2u);
    a.button->GetGameObject().SetActive(false);
    // Stops the test here on a wrong size, because the next line indexes the first entry.
    ASSERT_EQ(UpgradeButton::allButtons.size(), 1u);
    EXPECT_EQ(UpgradeButton::allButtons[0].Get(), b.button);
    a.button->GetGameObject().SetActive(true);
    EXPECT_EQ(UpgradeButton::allButtons.size(), 2u);
    engine::Object::Destroy(&b.button->GetGameObject());
    ASSERT_EQ(UpgradeButton::allButtons.size(), 1u);
    EXPECT_EQ(UpgradeButton::allButtons[0].Get(), a.button);
    // A destroyed button no longer hears the wallets.
    coins->SetCoins(5);
}

TEST_F(UpgradeButtonTest, MenuNudgesOnlyAffordableButtons)
{
    // A fixed seed makes the random choices the same on each run.
    engine::Random::InitState(7);
    auto* manager = Make("Game")->AddComponent<game::GameManager>();
    Widget car = MakeButton(UpgradeType::Car);
    Widget turbine = MakeButton(UpgradeType::Turbine);  // no diamonds: never picked
    // Just enough for the car at level 1, while the turbine would need 1 diamond.
    coins->SetCoins(100);
    Frames(1);
    ASSERT_TRUE(manager->IsMenu());
    int carNudges = 0;
    for (int frame = 0; frame < 120 * 12; ++frame)  // 12 s: the first nudge at 5 s, then every 3 s
    {
        Frames(1);
        // Counts the frames in which the card is tilted, not separate nudges, so the total is only
        // compared with zero.
        if (car.button->GetTransform().LocalEulerAngles().z != 0.0f)
            ++carNudges;
        EXPECT_EQ(turbine.button->GetTransform().LocalEulerAngles().z, 0.0f);
    }
    EXPECT_GT(carNudges, 0);
}

}  // namespace
}  // namespace metatest
