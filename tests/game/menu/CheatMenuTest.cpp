/*
 * Checks that the cheats respond only while the static DebugBuild flag is set. The fixture builds
 * a menu with its buttons, panel and gas currency, and the test makes the same presses with the
 * flag off and then on. DebugBuild outlives each menu, so TearDown switches it off again before
 * the next test.
 */
#include "game/menu/CheatMenu.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Button.h"
#include "game/currency/CoinManager.h"
#include "game/currency/CurrencyData.h"
#include "game/currency/CurrencySystem.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

class CheatMenuTest : public WalletFixture
{
protected:
    void TearDown() override
    {
        game::CheatMenu::DebugBuild = false;
        WalletFixture::TearDown();
    }
    game::CheatMenu* MakeMenu()
    {
        auto* menu = Make("Cheats")->AddComponent<game::CheatMenu>();
        menu->openButton = Make("Open")->AddComponent<engine::Button>();
        menu->addCoinsButton = Make("Coins")->AddComponent<engine::Button>();
        menu->gasButton = Make("Gas")->AddComponent<engine::Button>();
        menu->cheatPanel = Make("Panel");
        menu->gascur = gas;
        Frames(1);
        return menu;
    }
    std::shared_ptr<game::CurrencyData> gas = std::make_shared<game::CurrencyData>();
};

TEST_F(CheatMenuTest, OnlyTheDebugSwitchMakesTheCheatsReachable)
{
    gas->id = "gas";
    auto* coins = Make("Wallet")->AddComponent<game::CoinManager>();
    for (bool debug : {false, true})
    {
        // Set before MakeMenu, so that the menu starts up under the flag being tested.
        game::CheatMenu::DebugBuild = debug;
        // Balances are compared as differences, since the wallet carries over from one pass to the
        // next.
        const int before = coins->Coins();
        const int gasBefore = game::CurrencySystem::Get(*gas);
        game::CheatMenu* menu = MakeMenu();
        EXPECT_EQ(menu->openButton->GetGameObject().ActiveSelf(), debug);
        EXPECT_FALSE(menu->cheatPanel->ActiveSelf());
        menu->openButton->Press();
        EXPECT_EQ(menu->cheatPanel->ActiveSelf(), debug);
        menu->addCoinsButton->Press();
        menu->gasButton->Press();
        menu->AddCoins();  // a call from elsewhere is refused too
        // The button press and the direct call together make 2'000'000, while gas is pressed once
        // for 20.
        EXPECT_EQ(coins->Coins() - before, debug ? 2'000'000 : 0);
        EXPECT_EQ(game::CurrencySystem::Get(*gas) - gasBefore, debug ? 20 : 0);
    }
}

}  // namespace
}  // namespace metatest
