// Runs the game binary and checks which shared libraries it loads: headless play never loads the window
// and sound library (nor the dozens it pulls in), while a headless screenshot loads it when it draws. The
// loader's own trace (LD_DEBUG=files, one file per process) lists every library a process maps, at start
// and on demand alike.
// HS_GAME_BINARY comes from the end-to-end CTest entry; without it the test skips.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/Shell.h"
#include "tests/support/TestPaths.h"

namespace runtest
{
namespace
{

struct Outcome
{
    int exitCode = -1;
    std::string output;  // stdout and stderr
    std::string trace;   // what the loader wrote for every process of the run
};

Outcome RunTraced(const std::string& arguments)
{
    const std::filesystem::path traces = testsupport::MakeTempDir("e2e-startup-trace");
    // Through the GL driver's wrapper, which keeps a sanitizer build's leak check to our own leaks.
    const std::string command = "cd '" + testsupport::SourceDir().string() +
                                "' && LD_DEBUG=files LD_DEBUG_OUTPUT='" + (traces / "trace").string() +
                                "' scripts/with-gl-driver '" + std::getenv("HS_GAME_BINARY") +
                                "' --headless " + arguments + " 2>&1";
    Outcome outcome;
    const testsupport::ShellRun run = testsupport::RunShell(command);
    outcome.exitCode = run.exitCode;
    outcome.output = run.output;
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(traces))
    {
        std::ifstream in(file.path());
        outcome.trace.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return outcome;
}

TEST(EndToEndStartup, HeadlessPlayNeverLoadsThePlatformLibraryAndAScreenshotLoadsItWhenItDraws)
{
    if (!std::getenv("HS_GAME_BINARY"))
        GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    const std::filesystem::path root = testsupport::MakeTempDir("e2e-startup");
    const std::filesystem::path shot = root / "shot.png";
    {
        std::ofstream script(root / "shot.txt");
        script << "wait 0.1\nscreenshot " << shot.string() << "\n";
    }
    struct Case
    {
        const char* what;
        std::string arguments;
        bool loads;
    } cases[] = {
        {"frames only", "--frames 30", false},
        {"a screenshot", "--script '" + (root / "shot.txt").string() + "'", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::filesystem::path dataDir = testsupport::MakeTempDir("e2e-startup-data");
        const Outcome outcome = RunTraced("--data-dir '" + dataDir.string() + "' " + c.arguments);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
        ASSERT_NE(outcome.trace.find("file=libstdc++"), std::string::npos) << "no loader trace";
        EXPECT_EQ(outcome.trace.find("file=libSDL2") != std::string::npos, c.loads) << outcome.output;
    }
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace runtest
