// Runs the game binary headless on the chest session (content/scripts/chest.txt) with a chest that ripened
// while the game was closed: it opens from the menu, pays its reward once and restarts its timer.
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

namespace chesttest
{
namespace
{

TEST(ChestEndToEnd, ARipeChestOpensFromTheMenuPaysOnceAndRestartsItsTimer)
{
    if (!std::getenv("HS_GAME_BINARY"))
        GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    const std::filesystem::path dir = testsupport::MakeTempDir("e2e-chest");
    {
        auto store = engine::SettingsStore::Open(dir / "settings.db");
        store->SetString("ChestReadyTime", "0");  // long ripe
        store->Save();
    }
    const gametest::GameSession run = gametest::PlayGameIn(dir, "content/scripts/chest.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto store = engine::SettingsStore::Open(dir / "settings.db");
    // The 100 start coins plus half the level-1 prices (100 + 80 + 100) once, in spite of the second tap.
    EXPECT_EQ(store->GetInt("PlayerCoins"), 240) << run.output;
    EXPECT_GT(std::stoll(store->GetString("ChestReadyTime")), 0);
    // The vendor hears of the opening with the plain run count (no run played yet).
    std::ifstream journal(dir / "events.jsonl");
    const std::string events{std::istreambuf_iterator<char>(journal), std::istreambuf_iterator<char>()};
    EXPECT_NE(events.find(
                  R"("vendor":"AppMetrica","call":"ReportEvent","name":"OpenChest","params":{"level_id":0})"),
              std::string::npos)
        << events;
}

}  // namespace
}  // namespace chesttest
