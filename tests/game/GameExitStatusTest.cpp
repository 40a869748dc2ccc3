// Runs the game binary headless on broken content and scripts and checks that each is one clear line and
// a failing exit status, never a quiet run of no frames. HS_GAME_BINARY comes from the end-to-end CTest
// entry; without it the tests skip.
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

namespace fs = std::filesystem;

using Outcome = testsupport::ShellRun;  // output: stdout and stderr

// `environment` lands right before the binary, so a NAME='value' pair in it applies to this one
// process; an empty string leaves a plain call. The leading cd makes the source tree the working
// directory. The fixture must have checked HS_GAME_BINARY first, because a null getenv result
// cannot be joined to a string.
Outcome RunGame(const std::string& environment, const std::string& arguments)
{
    const std::string command = "cd '" + testsupport::SourceDir().string() + "' && " + environment + " '" +
                                std::getenv("HS_GAME_BINARY") + "' --headless " + arguments + " 2>&1";
    return testsupport::RunShell(command);
}

// Keeps the first half of the bytes, rounded down: 101 bytes become 50. JSON cut this way loses
// its closing brace, so the file can still be read but no longer parsed.
void Truncate(const fs::path& file)
{
    std::string bytes;
    {
        // The inner scope closes the reader before the same file is reopened and emptied for
        // writing.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
}

// A skip in SetUp keeps the test body from running, so RunGame is not reached without the
// variable.
class EndToEndExitStatus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("HS_GAME_BINARY"))
            GTEST_SKIP() << "HS_GAME_BINARY is not set; the end-to-end CTest entry sets it";
    }
};

TEST_F(EndToEndExitStatus, ContentThatDoesNotLoadIsExitStatusOneNamingTheFile)
{
    struct Case
    {
        const char* name;
        // The lambdas below capture nothing, which lets them convert to this plain function
        // pointer.
        void (*damage)(const fs::path& content);
        const char* named;  // what the output must name
    };
    // A folder without build.json is expected to give the same message as no folder at all, while
    // a damaged build.json or scene has to be named together with its own fault.
    const Case cases[] = {
        {"no content folder", [](const fs::path& content) { fs::remove_all(content); },
         "no content folder at"},
        {"no build.json", [](const fs::path& content) { fs::remove(content / "build.json"); },
         "no content folder at"},
        {"truncated build.json", [](const fs::path& content) { Truncate(content / "build.json"); },
         "build.json: broken JSON"},
        {"no game scene", [](const fs::path& content) { fs::remove(content / "scenes" / "Game.json"); },
         "scenes/Game.json: cannot read the file"},
        {"truncated game scene", [](const fs::path& content) { Truncate(content / "scenes" / "Game.json"); },
         "scenes/Game.json: broken JSON"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path root = testsupport::MakeTempDir("exit-status");
        const fs::path content = root / "content";
        // Each case damages its own full copy, so neither the source tree nor the next case sees
        // the harm.
        fs::copy(testsupport::SourceDir() / "content", content, fs::copy_options::recursive);
        c.damage(content);
        // The variable points the game at the damaged copy, although the working directory still
        // holds an intact content folder.
        const Outcome outcome = RunGame("HILLSHOT_CONTENT_DIR='" + content.string() + "'",
                                        "--frames 3 --data-dir '" + (root / "data").string() + "'");
        EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
        EXPECT_NE(outcome.output.find(c.named), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find("content could not be loaded"), std::string::npos) << outcome.output;
        EXPECT_EQ(outcome.output.find("ran 0 frames"), std::string::npos) << outcome.output;
        // Failed EXPECT checks do not leave the loop body, so the folder is removed after a
        // failing case too.
        fs::remove_all(root);
    }
}

TEST_F(EndToEndExitStatus, ScriptsAndStoresThatFailAreSaidOutLoud)
{
    struct Case
    {
        const char* name;
        const char* script;   // empty: no script
        const char* dataDir;  // empty: a fresh temporary folder
        int exitCode;
        const char* said;
    };
    // 3000000000 lies above 2147483647, the largest signed 32-bit value, and must be refused with
    // its script line. Under /proc/self no ordinary file can be created, so the store cannot be
    // saved; that is reported, yet the session still exits with 0.
    const Case cases[] = {
        {"a frame count beyond its range", "frames 3000000000\n", "", 1,
         "script.txt:1: frames 3000000000: 3000000000 is out of range"},
        {"a script that plays", "frames 2\nquit\n", "", 0, "session: state hash"},
        {"a data folder that cannot hold the store", "frames 2\n", "/proc/self", 0,
         "session: progress was not saved: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path root = testsupport::MakeTempDir("exit-status");
        std::ofstream(root / "script.txt") << c.script;
        // Tests the first character: "" selects the fresh folder under root, "/proc/self" is used
        // as given.
        const std::string dataDir = *c.dataDir ? std::string(c.dataDir) : (root / "data").string();
        const Outcome outcome =
            RunGame("", "--data-dir '" + dataDir + "' --script '" + (root / "script.txt").string() + "'");
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
        EXPECT_NE(outcome.output.find(c.said), std::string::npos) << outcome.output;
        fs::remove_all(root);
    }
}

}  // namespace
}  // namespace runtest
