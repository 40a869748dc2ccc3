// LogLevel: the SDK logger's thresholds and message levels; a message passes when threshold <= level.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvel
{

enum class LogLevel : int
{
    Info = 0,
    Warning = 1,
    Error = 2,
    None = 255,
};

// Full type name used in the "Unsupported" log lines.
inline constexpr std::string_view kLogLevelTypeName = "tarvel::LogLevel";

// "Info", "Warning", "Error", "None"; the number as text for any other value.
std::string LogLevelName(LogLevel level);
// A level name in any letter case ("error") or any integer text ("7"); nothing for other text.
std::optional<LogLevel> ParseLogLevel(std::string_view text);

}  // namespace tarvel
