// Runs the game binary headless with the debug panel switched on (content/scripts/e2e-debug-panel.txt):
// touches on the open panel never reach the slingshot behind it. The binary comes from HS_GAME_BINARY
// (set by the end-to-end CTest entry); without it the test skips.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/Shell.h"
#include "tests/support/TestPaths.h"

namespace runtest
{
namespace
{

TEST(EndToEndDebugPanel, APullAcrossTheOpenPanelLaunchesNothingAndTheSamePullLaterDoes)
{
    if (!std::getenv("HS_GAME_BINARY"))
        GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    const std::filesystem::path dataDir = testsupport::MakeTempDir("debug-panel-e2e");
    const std::string command = "cd '" + testsupport::SourceDir().string() + "' && '" +
                                std::getenv("HS_GAME_BINARY") + "' --headless --debug-panel --data-dir '" +
                                dataDir.string() + "' --script content/scripts/e2e-debug-panel.txt 2>&1";
    const testsupport::ShellRun run = testsupport::RunShell(command);
    // A launch behind the panel leaves the slingshot screen before the panel closes: the script fails.
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("TotalAttempts 1"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace runtest
