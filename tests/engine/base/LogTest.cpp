/*
 * Tests the logger from the outside through the places a line can reach: registered sinks, a file
 * and stderr. LogCapture collects what was logged as levels and texts, while the file tests read
 * the file back with ReadLines and check the prefix with HasTimestamp. The log is process-wide
 * static state, so the fixture puts levels and file back after each test. File tests call
 * CloseFile before reading, so that they look at a finished file.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/LogCapture.h"
#include "tests/support/TestPaths.h"

namespace engine
{
namespace
{

class LogTest : public ::testing::Test
{
protected:
    // Runs after a failed ASSERT too, so a test that left early cannot pass its raised level or
    // its open file on to the next one.
    void TearDown() override
    {
        Log::SetMinLevel(LogLevel::Info);
        Log::SetConsoleMinLevel(LogLevel::Info);
        Log::CloseFile();
    }
};

// "2025-01-31 23:59:59.123 " in front of the level.
bool HasTimestamp(const std::string& line)
{
    // A 'd' stands for a digit and the rest must match literally. The shape is 24 characters long,
    // trailing space included, which is the offset ConcurrentLinesStayWhole cuts at.
    const std::string shape = "dddd-dd-dd dd:dd:dd.ddd ";
    // Checked first so that the loop can index the line without running past its end.
    if (line.size() < shape.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i)
    {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (shape[i] == 'd' ? !digit : line[i] != shape[i])
        {
            return false;
        }
    }
    return true;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
    {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(LogTest, CaptureRecordsLevelsFormatsAndUtf8)
{
    LogCapture capture;
    Log::Info("plain");
    // 2.25 is exactly representable, so {1:F1} meets a true tie: the expected 2.3 is rounding away
    // from zero, where rounding to even would give 2.2. The non-ASCII characters must come through
    // unchanged.
    Log::Warning("Монет: {0} → {1:F1}", 5, 2.25f);
    Log::Error("{0}", true);
    const std::vector<LogCapture::Line> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "plain");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "Монет: 5 → 2.3");
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_EQ(lines[2].text, "True");
}

TEST_F(LogTest, MinimumLevelFiltersAndSinksCanBeRemoved)
{
    LogCapture capture;
    Log::SetMinLevel(LogLevel::Warning);
    Log::Info("hidden {0}", 1);
    Log::Warning("shown");
    {
        // The inner capture lives only for this block, so it must see "both" and nothing logged
        // after its closing brace, while the outer capture sees all three lines.
        LogCapture inner;
        Log::Error("both");
        EXPECT_EQ(inner.Texts(), std::vector<std::string>{"both"});
    }
    Log::Error("outer only");
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"shown", "both", "outer only"}));

    // A sink that logs does not deadlock or recurse into itself.
    int calls = 0;
    const Log::SinkId id = Log::AddSink(
        [&calls](LogLevel, std::string_view)
        {
            ++calls;
            Log::Warning("from a sink");
        });
    // Sends one line to the sink, which logs again from inside its own call. The count stays at 1
    // only if that nested line is not handed back to the same sink and the line after RemoveSink
    // does not reach it either.
    Log::Warning("trigger");
    Log::RemoveSink(id);
    Log::Warning("after removal");
    EXPECT_EQ(calls, 1);
}

TEST_F(LogTest, FileIsAppendedAcrossOpens)
{
    // The test does not create the "data" folder itself; OpenFile is expected to succeed with the
    // path as given.
    const std::filesystem::path path = testsupport::MakeTempDir("log") / "data" / "log.txt";
    LogCapture capture;
    ASSERT_TRUE(Log::OpenFile(path.string()));
    Log::Info("first session");
    Log::CloseFile();
    // Opening the same path again must add to the file: a truncating open would leave one line
    // instead of the two expected below.
    ASSERT_TRUE(Log::OpenFile(path.string()));
    Log::Error("second → session");
    Log::CloseFile();
    Log::Info("not in the file");

    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(HasTimestamp(lines[0])) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("[Info] first session")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with("[Error] second → session")) << lines[1];

    // log.txt is a regular file here, so it cannot be the parent folder of "x" and the open has to
    // fail.
    EXPECT_FALSE(Log::OpenFile((path.parent_path() / "log.txt" / "x").string()));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);  // the line above plus the failed open
}

TEST_F(LogTest, QuietConsoleKeepsEveryLineInTheFileAndSinks)
{
    const std::filesystem::path path = testsupport::MakeTempDir("log") / "log.txt";
    ASSERT_TRUE(Log::OpenFile(path.string()));
    std::vector<std::string> sunk;
    const Log::SinkId id =
        Log::AddSink([&sunk](LogLevel, std::string_view text) { sunk.emplace_back(text); });
    Log::SetConsoleMinLevel(LogLevel::Warning);
    // Capturing starts just before the two lines and ends before any check, so the string holds
    // only what these calls print.
    testing::internal::CaptureStderr();
    Log::Info("file only");
    Log::Warning("everywhere");
    const std::string console = testing::internal::GetCapturedStderr();
    Log::RemoveSink(id);
    Log::CloseFile();

    // The console form has the level but no timestamp, unlike the lines in the file.
    EXPECT_EQ(console, "[Warning] everywhere\n");
    EXPECT_EQ(sunk, (std::vector<std::string>{"file only", "everywhere"}));
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].ends_with("[Info] file only")) << lines[0];
}

TEST_F(LogTest, ConcurrentLinesStayWhole)
{
    const std::filesystem::path path = testsupport::MakeTempDir("log") / "log.txt";
    LogCapture capture;
    ASSERT_TRUE(Log::OpenFile(path.string()));
    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [t]
            {
                for (int i = 0; i < kLines; ++i)
                {
                    // The thread and line numbers make each of the 4 * 300 = 1200 texts unique,
                    // which the set below relies on.
                    Log::Info("thread {0} line {1} with a longer tail to widen the window", t, i);
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // All writers are joined by now, so nothing can be logged between this close and the reading.
    Log::CloseFile();
    EXPECT_EQ(capture.Lines().size(), static_cast<std::size_t>(kThreads * kLines));
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    // Every line whole and exactly once: interleaved writes would break lines apart or merge them.
    std::set<std::string> seen;
    for (const std::string& line : lines)
    {
        ASSERT_TRUE(HasTimestamp(line)) << line;
        // Drops the 24-character timestamp, since the same text logged twice at different times
        // would otherwise count as two distinct lines.
        const std::string text = line.substr(24);
        ASSERT_TRUE(text.starts_with("[Info] thread ") &&
                    text.ends_with(" with a longer tail to widen the window"))
            << line;
        // insert reports false for a text already present, so a duplicated line fails here and a
        // lost one fails in the final size check.
        EXPECT_TRUE(seen.insert(text).second) << line;
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
}

TEST_F(LogTest, RotationKeepsTheLastFewSessions)
{
    const std::filesystem::path dir = testsupport::MakeTempDir("log");
    const std::filesystem::path path = dir / "log.txt";
    for (int session = 1; session <= 6; ++session)
    {
        // Rotation comes before the open, while no log file is held. With a limit of 3, the sixth
        // round moves session 5 to log.1.txt and session 4 to log.2.txt, and session 3 drops out.
        Log::RotateFiles(path.string(), 3);
        ASSERT_TRUE(Log::OpenFile(path.string()));
        Log::Info("session {0}", session);
        Log::CloseFile();
    }
    struct Case
    {
        const char* file;
        const char* line;
    } cases[] = {{"log.txt", "session 6"}, {"log.1.txt", "session 5"}, {"log.2.txt", "session 4"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::vector<std::string> lines = ReadLines(dir / c.file);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].ends_with(c.line)) << lines[0];
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "log.3.txt"));
    // Nothing to rotate yet, or a folder that is not there: nothing happens and nothing throws.
    Log::RotateFiles((dir / "other.txt").string(), 3);
    Log::RotateFiles((dir / "missing" / "log.txt").string(), 3);
    EXPECT_FALSE(std::filesystem::exists(dir / "other.1.txt"));
}

}  // namespace
}  // namespace engine
