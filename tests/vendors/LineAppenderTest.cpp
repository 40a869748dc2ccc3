// The appender keeps its file open between lines: each line must still be in the file as soon as Append
// returns, in order with what another writer appends meanwhile, and a file that could not be opened
// must be tried again rather than lose every later line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"
#include "vendors/LineAppender.h"

namespace
{

std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LineAppenderTest, EachLineIsInTheFileWhenAppendReturnsInOrderWithOtherWriters)
{
    const std::filesystem::path file = testsupport::MakeTempDir("appender") / "events.jsonl";
    vendors::LineAppender appender(file);
    ASSERT_TRUE(appender.Append("{\"a\":1}"));
    EXPECT_EQ(Lines(file), (std::vector<std::string>{"{\"a\":1}"}));
    std::ofstream(file, std::ios::app) << "other\n";
    ASSERT_TRUE(appender.Append(std::string(70000, 'x')));  // longer than one pipe-sized write
    ASSERT_TRUE(appender.Append(""));
    EXPECT_EQ(Lines(file), (std::vector<std::string>{"{\"a\":1}", "other", std::string(70000, 'x'), ""}));
}

TEST(LineAppenderTest, AFileThatCannotBeOpenedIsTriedAgainOnTheNextLine)
{
    const std::filesystem::path dir = testsupport::MakeTempDir("appender");
    vendors::LineAppender appender;
    EXPECT_FALSE(appender.Append("off"));
    appender.SetFile(dir / "later" / "events.jsonl");
    EXPECT_FALSE(appender.Append("lost"));  // its folder is not there yet
    std::filesystem::create_directory(dir / "later");
    EXPECT_TRUE(appender.Append("kept"));
    appender.SetFile(dir / "next.jsonl");
    EXPECT_TRUE(appender.Append("moved"));
    EXPECT_EQ(Lines(dir / "later" / "events.jsonl"), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(Lines(dir / "next.jsonl"), (std::vector<std::string>{"moved"}));
}

}  // namespace
