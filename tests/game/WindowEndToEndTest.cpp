// Plays content/scripts/window.txt in a real window on a virtual X display, every tap, drag and key posted
// to the window's event queue as a player's hand would make them: a run with a joystick drag held through
// the finish, then CLAIM. Skips, saying why, where no virtual display can start.
// The binary comes from HS_GAME_BINARY (set by the end-to-end CTest entry); without it the test skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/Shell.h"
#include "tests/support/TestPaths.h"

namespace gametest
{
namespace
{

TEST(EndToEndWindow, AHeldJoystickIsGoneAfterTheFinishAndClaimWorks)
{
    const char* binary = std::getenv("HS_GAME_BINARY");
    if (!binary)
        GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    const std::string display = "xvfb-run -a -s '-screen 0 1920x1080x24' ";
    if (testsupport::RunShell(display + "true 2>&1").exitCode != 0)
        GTEST_SKIP() << "no virtual X display could start (xvfb-run, from scripts/setup)";

    const std::string dataDir = testsupport::MakeTempDir("e2e-window").string();
    const testsupport::ShellRun run = testsupport::RunShell(
        "cd '" + testsupport::SourceDir().string() + "' && " + display + "scripts/with-gl-driver '" + binary +
        "' --window 1280x720 --real-input --log-level info --data-dir '" + dataDir +
        "' --script content/scripts/window.txt 2>&1");
    // The script fails itself if the joystick is still up or CLAIM does not bring the menu back.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("through the x11 driver"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("session: finish: coins"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("ALSA"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace gametest
