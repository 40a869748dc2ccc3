/*
 * Checks the text, level and filtering of the lines the SDK logger writes, by capturing the engine
 * log while a Logger is used. It covers plain lines, event lines with their parameters and masked
 * values, the threshold, unknown levels and several threads logging at once. Each test makes its
 * own capture and logger, so no lines carry over between tests. The last test covers reading a
 * level from text.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/LogCapture.h"
#include "sdk/core/logging/LogColor.h"
#include "sdk/core/logging/Logger.h"

namespace tarvel
{
namespace
{

using engine::LogCapture;

// Puts the engine's level name in front of the text, so one comparison covers both: a warning sent
// as "careful" becomes "Warning Tarvel:W: careful".
std::vector<std::string> Lines(const LogCapture& capture)
{
    std::vector<std::string> lines;
    for (const auto& line : capture.Lines())
        lines.push_back(std::string(engine::Log::LevelName(line.level)) + " " + line.text);
    return lines;
}

TEST(LoggerTest, LineFormatPerLevel)
{
    LogCapture capture;
    Logger logger(LogLevel::Info);
    logger.LogInfo("hello");
    logger.LogWarning("careful");
    logger.LogError("broken");
    // The colour tag goes around the whole line, prefix included, not just around the message.
    logger.LogInfo("tinted", LogColor::ColorToHex(LogColor::Yellow));
    // None is a threshold and not a kind of line, so nothing is printed although the logger lets
    // Info through.
    logger.Log(LogLevel::None, "silent");
    EXPECT_EQ(Lines(capture), (std::vector<std::string>{
                                  "Info Tarvel:I: hello",
                                  "Warning Tarvel:W: careful",
                                  "Error Tarvel:E: broken",
                                  "Info <color=#FFEB04>Tarvel:I: tinted</color>",
                              }));
}

TEST(LoggerTest, ThresholdTable)
{
    struct Case
    {
        LogLevel threshold;
        LogLevel level;
        bool printed;
    };
    // A line is printed when its level is at or above the threshold. None ranks highest, so as a
    // threshold it shuts out Error too.
    const std::vector<Case> cases = {
        {LogLevel::Info, LogLevel::Info, true},       {LogLevel::Warning, LogLevel::Info, false},
        {LogLevel::Warning, LogLevel::Warning, true}, {LogLevel::Warning, LogLevel::Error, true},
        {LogLevel::Error, LogLevel::Warning, false},  {LogLevel::Error, LogLevel::Error, true},
        {LogLevel::None, LogLevel::Error, false},     {LogLevel::None, LogLevel::None, false},
        {LogLevel::Info, LogLevel::None, false},  // passes the threshold, prints nothing
    };
    for (const Case& c : cases)
    {
        // A fresh capture per case keeps the count at zero or one; a shared one would add up the
        // earlier lines.
        LogCapture capture;
        Logger logger(c.threshold);
        logger.Log(c.level, "text");
        EXPECT_EQ(capture.Lines().size(), c.printed ? 1u : 0u)
            << LogLevelName(c.threshold) << " / " << LogLevelName(c.level);
    }
}

TEST(LoggerTest, UnknownLevelLogsUnsupportedTwice)
{
    {
        LogCapture capture;
        Logger logger(LogLevel::Info);
        // 7 is no named level but passes the Info threshold. Two errors follow: one through the
        // logger with its prefix, and one written without the prefix that carries the number.
        logger.Log(static_cast<LogLevel>(7), "text");
        EXPECT_EQ(Lines(capture), (std::vector<std::string>{
                                      "Error Tarvel:E: Unsupported tarvel::LogLevel",
                                      "Error Unsupported LogLevel, 7",
                                  }));
    }
    {
        LogCapture capture;
        Logger logger(LogLevel::None);  // 255 > 7: dropped before anything
        logger.Log(static_cast<LogLevel>(7), "text");
        EXPECT_TRUE(capture.Lines().empty());
    }
}

TEST(LoggerTest, EventLines)
{
    LogCapture capture;
    Logger logger(LogLevel::Info);
    // Parameters given as text are appended as they stand, while blank text is treated like no
    // parameters, so the line ends after the event name without a trailing colon.
    logger.LogEvent("AppMetrica", "level_start", R"({"level":3})");
    logger.LogEvent("AppMetrica", "level_start", " \t");
    // "placement" stays ahead of "num": a JsonObject is written in the order its keys were added,
    // not sorted.
    logger.LogEvent("Firebase", "ad_show", JsonObject{{"placement", "menu"}, {"num", 2}});
    logger.LogEvent("Firebase", "ad_show", JsonObject{});
    logger.LogEvent("Orvanta", "login", std::map<std::string, std::string>{{"id", "u1"}});
    EXPECT_EQ(Lines(capture), (std::vector<std::string>{
                                  R"(Info Tarvel:I: AppMetrica: level_start: {"level":3})",
                                  "Info Tarvel:I: AppMetrica: level_start",
                                  R"(Info Tarvel:I: Firebase: ad_show: {"placement":"menu","num":2})",
                                  "Info Tarvel:I: Firebase: ad_show",
                                  R"(Info Tarvel:I: Orvanta: login: {"id":"u1"})",
                              }));
}

TEST(LoggerTest, EventLinesMaskIdsKeysAndConsentStrings)
{
    LogCapture capture;
    Logger logger(LogLevel::Info);
    // Masking goes by key name and reaches into nested objects. "level_id" keeps its value, so
    // ending in "_id" is not enough, and a null stays null instead of turning into "***".
    logger.LogEvent("Vendor", "ids",
                    JsonObject{{"advertising_id", "38400000-8cf0"},
                               {"level_id", "loc1"},
                               {"nested", JsonObject{{"appsflyer_id", "1700-abc"}, {"num", 1}}},
                               {"firebase_id", nullptr}});
    // Parameters passed as text are masked as well when they parse as JSON; the number and the key
    // order are unchanged.
    logger.LogEvent("Vendor", "cmp_choice", R"({"num":1,"tcf_string":"CPXxRfA","addtl_consents":"1~"})");
    // This text is not JSON, so there are no keys to match and it is printed as given.
    logger.LogEvent("Vendor", "text", "not json device_id=1");
    EXPECT_EQ(
        Lines(capture),
        (std::vector<std::string>{
            R"(Info Tarvel:I: Vendor: ids: {"advertising_id":"***","level_id":"loc1","nested":{"appsflyer_id":"***","num":1},"firebase_id":null})",
            R"(Info Tarvel:I: Vendor: cmp_choice: {"num":1,"tcf_string":"***","addtl_consents":"***"})",
            "Info Tarvel:I: Vendor: text: not json device_id=1",
        }));
}

TEST(LoggerTest, WarningThresholdDropsInfoAndEvents)
{
    LogCapture capture;
    Logger logger(LogLevel::Warning);
    logger.LogInfo("info");
    // Events count as Info, whether their parameters come as text or as an object, so a Warning
    // threshold drops both forms.
    logger.LogEvent("AppMetrica", "level_start", R"({"level":3})");
    logger.LogEvent("AppMetrica", "level_start", JsonObject{{"level", 3}});
    logger.LogWarning("warning");
    logger.LogError("error");
    EXPECT_EQ(Lines(capture),
              (std::vector<std::string>{"Warning Tarvel:W: warning", "Error Tarvel:E: error"}));
    // The threshold can be changed on a live logger, and the getter reports the new value.
    logger.SetLogLevel(LogLevel::Info);
    EXPECT_EQ(logger.LogLevel(), LogLevel::Info);
}

// Native threads log while the main thread does: every line must come out whole.
TEST(LoggerTest, ConcurrentLinesStayWhole)
{
    LogCapture capture;
    Logger logger(LogLevel::Info);
    constexpr int kThreads = 8;
    constexpr int kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&logger, t]
            {
                for (int i = 0; i < kLines; ++i)
                {
                    // The pair of thread and line number makes each text unique, so every expected
                    // line can be counted on its own.
                    const std::string id = std::to_string(t) + "-" + std::to_string(i);
                    logger.LogEvent("Anr", "report", JsonObject{{"id", id}});
                    logger.LogWarning("w" + id);
                }
            });
    // Writes the threshold while the other threads read it. The value stays Info, so no line may
    // be dropped because of it.
    for (int i = 0; i < kLines; ++i)
        logger.SetLogLevel(LogLevel::Info);  // the threshold is read by every writer
    for (auto& thread : threads)
        thread.join();

    // Counted after the join, when no writer is left. A line torn or mixed with another would
    // appear here under a text nobody expects.
    std::map<std::string, int> seen;
    for (const std::string& line : capture.Texts())
        ++seen[line];
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kLines; ++i)
        {
            const std::string id = std::to_string(t) + "-" + std::to_string(i);
            // A missing line gives 0, since operator[] adds the key, and the check then fails with
            // the id instead of throwing.
            EXPECT_EQ(seen["Tarvel:I: Anr: report: {\"id\":\"" + id + "\"}"], 1) << id;
            EXPECT_EQ(seen["Tarvel:W: w" + id], 1) << id;
        }
    // 2 * 8 * 300 = 4800 lines. With each expected text seen once, the total leaves no room for
    // extra or broken ones.
    EXPECT_EQ(capture.Texts().size(), static_cast<std::size_t>(2 * kThreads * kLines));
}

TEST(LogLevelTest, ParsesNamesInAnyCaseAndIntegers)
{
    struct Case
    {
        const char* text;
        std::optional<LogLevel> expected;
    };
    // Numbers are taken as they are, even without a named level, so "7" gives the value the
    // unknown level test uses. A text that is neither a name nor a whole number, such as "1.5",
    // gives no level.
    const std::vector<Case> cases = {
        {"error", LogLevel::Error},      {"INFO", LogLevel::Info},
        {"Warning", LogLevel::Warning},  {"none", LogLevel::None},
        {"7", static_cast<LogLevel>(7)}, {"0", LogLevel::Info},
        {"abc", std::nullopt},           {"", std::nullopt},
        {"1.5", std::nullopt},
    };
    // Comparing optionals tells "no level" apart from Info, whose value is 0.
    for (const Case& c : cases)
        EXPECT_EQ(ParseLogLevel(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace tarvel
