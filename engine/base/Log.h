// Process-wide, thread-safe log: levelled UTF-8 lines to stderr, an optional log file and test sinks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/TextFormat.h"

namespace engine
{

enum class LogLevel
{
    Info,
    Warning,
    Error,
};

class Log
{
public:
    // Receives the message text (no level prefix, no newline) under the log's lock: keep it short, and do
    // not add or remove sinks from inside one. A line the sink logs itself reaches stderr and file only.
    using Sink = std::function<void(LogLevel level, std::string_view text)>;
    using SinkId = std::int64_t;

    // Plain texts are written as they are (braces included); only the overloads with arguments format.
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Composite-formatted lines ("{0}", "{1:F1}", ...); nothing is formatted below the minimum level.
    template <typename... Args>
    requires(sizeof...(Args) > 0) static void Info(std::string_view compositeFormat, const Args&... args)
    {
        WriteFormatted(LogLevel::Info, compositeFormat, args...);
    }
    template <typename... Args>
    requires(sizeof...(Args) > 0) static void Warning(std::string_view compositeFormat, const Args&... args)
    {
        WriteFormatted(LogLevel::Warning, compositeFormat, args...);
    }
    template <typename... Args>
    requires(sizeof...(Args) > 0) static void Error(std::string_view compositeFormat, const Args&... args)
    {
        WriteFormatted(LogLevel::Error, compositeFormat, args...);
    }

    static void Write(LogLevel level, std::string_view text);  // one line; drops it below the minimum level
    static bool IsEnabled(LogLevel level);                     // level >= minimum level

    static void SetMinLevel(LogLevel level);  // default Info
    static LogLevel MinLevel();
    // Lines below it skip stderr only (file and sinks keep them): a quiet console that loses nothing.
    static void SetConsoleMinLevel(LogLevel level);  // default Info

    static bool OpenFile(
        const std::string& path);  // appends from now on; false (and logged) if it cannot open
    static void CloseFile();
    // Before a session opens its file: log.txt becomes log.1.txt, log.1.txt log.2.txt and so on, keeping
    // `keep` files in all (the fresh one included); older ones are deleted. Never fails the caller.
    static void RotateFiles(const std::string& path, int keep);

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);

    // Nested silencing of stderr (file and sinks still receive lines); used by LogCapture.
    static void PushStderrSilence();
    static void PopStderrSilence();

    static std::string_view LevelName(LogLevel level);  // "Info", "Warning", "Error"

private:
    template <typename... Args>
    static void WriteFormatted(LogLevel level, std::string_view compositeFormat, const Args&... args)
    {
        if (!IsEnabled(level))
        {
            return;
        }
        Write(level, TextFormat::Format(compositeFormat, args...));
    }
};

}  // namespace engine
