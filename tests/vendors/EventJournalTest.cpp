// The stand-ins' journal: one valid JSON line per call, nothing while off, and a file that cannot be
// written said once instead of silently dropping every line.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "tests/support/TestPaths.h"
#include "vendors/EventJournal.h"

namespace
{

// The parser throws on a malformed line, so reading the file back also proves that each line is
// valid JSON on its own. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file)
{
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class EventJournalTest : public ::testing::Test
{
protected:
    // The journal's file is process-wide; an empty path turns it off so that later tests do not
    // write into this folder.
    void TearDown() override { vendors::EventJournal::SetFile({}); }
    std::filesystem::path dir = testsupport::MakeTempDir("journal");
};

TEST_F(EventJournalTest, EachCallIsOneLineWithItsFieldsAfterVendorAndCall)
{
    // Dropped, not held back for later: the file ends up with two lines, from the two calls made
    // after SetFile.
    vendors::EventJournal::Append("Off", "dropped");  // no file yet
    vendors::EventJournal::SetFile(dir / "events.jsonl");
    EXPECT_TRUE(vendors::EventJournal::IsOn());
    // JSON has no NaN, so the revenue is expected back as null while the line stays valid.
    vendors::EventJournal::Append("AppsFlyer", "init", {{"store", "GOOGLE"}, {"revenue", std::nan("")}});
    vendors::EventJournal::Append("Orvanta", "flush");
    const auto lines = Lines(dir / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["vendor"], "AppsFlyer");
    EXPECT_EQ(lines[0]["call"], "init");
    EXPECT_EQ(lines[0]["store"], "GOOGLE");
    EXPECT_TRUE(lines[0]["revenue"].is_null());
    EXPECT_TRUE(lines[0]["time"].is_number());
    EXPECT_EQ(lines[1]["call"], "flush");
}

TEST_F(EventJournalTest, AFileThatCannotBeWrittenIsSaidOncePerFile)
{
    engine::LogCapture log;
    vendors::EventJournal::SetFile(dir);  // a folder: nothing can be appended to it
    vendors::EventJournal::Append("AppsFlyer", "init");
    vendors::EventJournal::Append("AppsFlyer", "start");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("cannot append to " + dir.string()));
    // A new file starts afresh: the line is written, and the error count stays at the 1 from the
    // folder.
    vendors::EventJournal::SetFile(dir / "events.jsonl");
    vendors::EventJournal::Append("AppsFlyer", "start");
    EXPECT_EQ(Lines(dir / "events.jsonl").size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
