/*
 * Converts log levels to text and back, sharing one set of names between both directions.
 */
#include "sdk/core/logging/LogLevel.h"

#include <cctype>
#include <cstdint>

#include "engine/base/NumberText.h"

namespace tarvel
{

namespace
{

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // The casts matter because std::tolower is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The levels that ParseLogLevel tries by name; one left out here can be parsed only by its number.
constexpr LogLevel kNamedLevels[] = {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::None};

}  // namespace

std::string LogLevelName(LogLevel level)
{
    switch (level)
    {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::None:
            return "None";
    }
    // Unnamed values become their number, which ParseLogLevel reads back to the same value.
    return std::to_string(static_cast<int>(level));
}

std::optional<LogLevel> ParseLogLevel(std::string_view text)
{
    const std::string_view trimmed = engine::NumberText::TrimWhiteSpace(text);
    // Names are tried before numbers, so " warning " is trimmed and matches Warning regardless of
    // case.
    for (LogLevel level : kNamedLevels)
        if (EqualsIgnoreCase(trimmed, LogLevelName(level)))
            return level;
    std::int32_t number = 0;
    // Any 32-bit number is accepted, so the result need not be a named level.
    if (engine::NumberText::TryParseInt32(trimmed, number))
        return static_cast<LogLevel>(number);
    return std::nullopt;
}

}  // namespace tarvel
