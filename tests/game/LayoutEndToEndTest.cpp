// Runs the game binary headless on content/scripts/layout.txt at 16:9, 4:3 and 21:9: menu, slingshot,
// driving and finish screens with no label over another or off the screen, and the card row centred.
// The binary comes from HS_GAME_BINARY (set by the end-to-end CTest entry); without it the test skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/game/support/GameSession.h"

namespace gametest
{
namespace
{

TEST(EndToEndLayout, EveryScreenReadsAtThreeAspectRatios)
{
    if (!std::getenv("HS_GAME_BINARY"))
        GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    for (const char* size : {"1280x720", "1024x768", "1680x720"})
    {
        SCOPED_TRACE(size);
        const GameSession session = PlayGame("content/scripts/layout.txt", std::string("--window ") + size);
        // The script's own checks fail it, naming the two labels or the row.
        EXPECT_EQ(session.exitCode, 0) << session.output;
        EXPECT_EQ(session.FinishTotals().size(), 1u) << session.output;
    }
}

}  // namespace
}  // namespace gametest
