// Runs the game binary headless on the skins sessions (content/scripts/skins.txt, skins-restart.txt): a
// player with 300 rubies buys the green rider in the skins panel, and the next session seats it.
// The binary comes from HS_GAME_BINARY (set by the end-to-end CTest entry); without it the test skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/SettingsStore.h"
#include "tests/game/support/GameSession.h"
#include "tests/support/TestPaths.h"

namespace skinstest
{
namespace
{

TEST(EndToEndSkins, ABoughtSkinCostsItsRubiesAndIsWornAfterARestart)
{
    if (!std::getenv("HS_GAME_BINARY"))
        GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    const std::filesystem::path dir = testsupport::MakeTempDir("e2e-skins");
    {
        auto store = engine::SettingsStore::Open(dir / "settings.db");
        store->SetInt("TarvelGDPR", 1);  // a returning player: privacy and consent were accepted before
        store->SetInt("TarvelTcfGDPR", 1);
        store->SetInt("PlayerRubies", 300);
        store->Save();
    }
    const gametest::GameSession buy = gametest::PlayGameIn(dir, "content/scripts/skins.txt");
    ASSERT_EQ(buy.exitCode, 0) << buy.output << buy.Log();
    {
        auto store = engine::SettingsStore::Open(dir / "settings.db");
        EXPECT_EQ(store->GetInt("PlayerRubies"), 0);
        EXPECT_EQ(store->GetInt("SelectedSkinId"), 2);
        EXPECT_EQ(store->GetInt("skin_2_unlocked"), 1);
        EXPECT_EQ(store->GetInt("skin_1_unlocked"), 0);
    }
    const gametest::GameSession restart = gametest::PlayGameIn(dir, "content/scripts/skins-restart.txt");
    EXPECT_EQ(restart.exitCode, 0) << restart.output << restart.Log();
}

}  // namespace
}  // namespace skinstest
