// Runs the game binary headless on the shop sessions (content/scripts/shop.txt, shop-cancel.txt): the shop
// opens from the menu, a tap on a pack asks in the store stand-in's dialog, and Buy grants it once while
// Cancel grants nothing.
// The binary comes from HS_GAME_BINARY (set by the end-to-end CTest entry); without it the test skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/SettingsStore.h"
#include "tests/game/support/GameSession.h"
#include "tests/support/TestPaths.h"

namespace shoptest
{
namespace
{

TEST(ShopEndToEnd, OneTapOnThePackGrantsItOnce)
{
    if (!std::getenv("HS_GAME_BINARY"))
        GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    const std::filesystem::path dir = testsupport::MakeTempDir("e2e-shop");
    const gametest::GameSession run = gametest::PlayGameIn(dir, "content/scripts/shop.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = run.Log();
    size_t bought = 0;
    for (size_t at = log.find("BoughtSpecialPack"); at != std::string::npos;
         at = log.find("BoughtSpecialPack", at + 1))
        ++bought;
    EXPECT_EQ(bought, 1u) << log;
    // The dialog showed the pack at the storefront's local price, and the purchase was reported in it.
    EXPECT_NE(log.find("stand-in store asks to buy special_pack for 6.99 EUR"), std::string::npos) << log;
    std::ifstream journal(dir / "events.jsonl");
    const std::string events((std::istreambuf_iterator<char>(journal)), std::istreambuf_iterator<char>());
    EXPECT_NE(
        events.find(R"("currency":"EUR","amount":699,"item_type":"NonConsumable","item_id":"special_pack")"),
        std::string::npos)
        << events;
    // AppMetrica gets the start and the success under its own names, each once.
    for (const char* name : {R"("name":"purchase_click")", R"("name":"purchase_success")"})
    {
        const size_t first = events.find(name);
        EXPECT_NE(first, std::string::npos) << name << "\n" << events;
        EXPECT_EQ(events.find(name, first + 1), std::string::npos) << name << "\n" << events;
    }
    auto store = engine::SettingsStore::Open(dir / "settings.db");
    EXPECT_EQ(store->GetInt("PlayerDiamonds"), 500);
    EXPECT_EQ(store->GetInt("NoAds"), 1);
}

TEST(ShopEndToEnd, APurchaseCancelledInTheStoreDialogGrantsNothing)
{
    if (!std::getenv("HS_GAME_BINARY"))
        GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    const std::filesystem::path dir = testsupport::MakeTempDir("e2e-shop-cancel");
    const gametest::GameSession run = gametest::PlayGameIn(dir, "content/scripts/shop-cancel.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = run.Log();
    EXPECT_NE(log.find("purchase of diamonds_300 did not complete (UserCancelled)"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("Bought"), std::string::npos) << log;
    auto store = engine::SettingsStore::Open(dir / "settings.db");
    EXPECT_EQ(store->GetInt("PlayerDiamonds"), 0);
}

}  // namespace
}  // namespace shoptest
