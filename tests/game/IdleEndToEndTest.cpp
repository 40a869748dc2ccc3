// Runs the game binary headless on a session without input after the privacy popup
// (content/scripts/idle.txt): the car waiting at the launch pose must neither crash nor finish a run.
// The binary comes from HS_GAME_BINARY (set by the end-to-end CTest entry); without it the test skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/game/support/GameSession.h"

namespace gametest
{
namespace
{

TEST(EndToEndIdle, TheMenuStaysUpWithNoCrashAndNoFinishBeforeTheFirstLaunch)
{
    if (!std::getenv("HS_GAME_BINARY"))
        GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    const GameSession session = PlayGame("content/scripts/idle.txt");
    // The script itself fails when the menu is gone or the finish screen is up.
    EXPECT_EQ(session.exitCode, 0) << session.output;
    EXPECT_TRUE(session.FinishTotals().empty()) << session.output;
    EXPECT_EQ(session.output.find("session: finish"), std::string::npos);
    EXPECT_NE(session.output.find("coins 100,"), std::string::npos) << session.output;
    const std::string log = session.Log();
    EXPECT_NE(log.find("session: location 0"), std::string::npos) << "the level never came in";
    EXPECT_EQ(log.find("crashed"), std::string::npos);
    EXPECT_EQ(log.find("RagdollOnCrash: Краш"), std::string::npos);
}

}  // namespace
}  // namespace gametest
