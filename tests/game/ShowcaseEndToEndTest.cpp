// Runs the game binary headless on the showcase sessions (content/scripts/showcase.txt, decor-showcase.txt):
// buying the second rope level plays the slingshot's showcase, buying the second car level the menu
// decorations' one; each camera takes over and hands back with the menu shown.
// The binary comes from HS_GAME_BINARY (set by the end-to-end CTest entry); without it the test skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/SettingsStore.h"
#include "tests/game/support/GameSession.h"
#include "tests/support/TestPaths.h"

namespace showcasetest
{
namespace
{

// A returning player: privacy and consent were accepted before.
std::filesystem::path ReturningPlayer(const std::string& name)
{
    const std::filesystem::path dir = testsupport::MakeTempDir(name);
    auto store = engine::SettingsStore::Open(dir / "settings.db");
    store->SetInt("TarvelGDPR", 1);
    store->SetInt("TarvelTcfGDPR", 1);
    store->Save();
    return dir;
}

TEST(EndToEndShowcase, ARopeUpgradePlaysItsShowcaseAndHandsBack)
{
    if (!std::getenv("HS_GAME_BINARY"))
        GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    const std::filesystem::path dir = ReturningPlayer("e2e-showcase");
    const gametest::GameSession run = gametest::PlayGameIn(dir, "content/scripts/showcase.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.Log();
    const std::string log = run.Log();
    EXPECT_NE(log.find("UpgradeEffect: Камера ShowcaseCamera включена (приоритет 100)"), std::string::npos)
        << log;
    auto store = engine::SettingsStore::Open(dir / "settings.db");
    EXPECT_EQ(store->GetInt("RopeLevel"), 2);
}

TEST(EndToEndShowcase, ACarUpgradeSwitchesTheMenuDecorationsInItsShowcase)
{
    if (!std::getenv("HS_GAME_BINARY"))
        GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    const std::filesystem::path dir = ReturningPlayer("e2e-decor-showcase");
    const gametest::GameSession run = gametest::PlayGameIn(dir, "content/scripts/decor-showcase.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.Log();
    const std::string log = run.Log();
    EXPECT_NE(log.find("UpgradeEffect: Камера DecorShowcaseCamera включена (приоритет 100)"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("UpgradeEffect: FX Confetti запущен"), std::string::npos) << log;
    auto store = engine::SettingsStore::Open(dir / "settings.db");
    EXPECT_EQ(store->GetInt("CarLevel"), 2);
}

}  // namespace
}  // namespace showcasetest
