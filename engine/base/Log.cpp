/*
 * Filters log lines by level and passes them to stderr, an optional file and registered sinks. One
 * process-wide state holds the levels, the file and the sinks; a single mutex covers output and
 * changes to the file, the sinks and the stderr silencing. The level thresholds are atomics, so a
 * disabled line is dropped without locking. RotateFiles works on paths alone and belongs before
 * OpenFile, since an open file would go on being written under its renamed path.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine
{

namespace
{

struct SinkEntry
{
    Log::SinkId id;
    Log::Sink sink;
};

struct LogState
{
    // Recursive so that a sink may itself log (its line skips the sinks, see Write).
    std::recursive_mutex mutex;
    std::atomic<int> minLevel{static_cast<int>(LogLevel::Info)};
    std::atomic<int> consoleMinLevel{static_cast<int>(LogLevel::Info)};
    std::FILE* file = nullptr;
    std::vector<SinkEntry> sinks;
    Log::SinkId nextSinkId = 1;
    int stderrSilence = 0;
};

// Never destroyed: threads and static destructors may still log while the process exits.
LogState& State()
{
    static LogState* state = new LogState();
    return *state;
}

// Counts the Write calls nested on this thread. A line logged from inside a sink runs at depth 2,
// so it reaches stderr and the file but not the sinks, which stops endless recursion.
thread_local int writeDepth = 0;

void AppendTimestamp(std::string& line)
{
    const auto now = std::chrono::system_clock::now();
    // The remainder keeps the milliseconds within the current second: 5123 ms since the epoch
    // gives 123.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d ",
                                     utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                                     utc.tm_sec, static_cast<int>(millis));
    line.append(buffer, static_cast<std::size_t>(length));
}

}  // namespace

std::string_view Log::LevelName(LogLevel level)
{
    switch (level)
    {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
    }
    return "Info";
}

bool Log::IsEnabled(LogLevel level)
{
    // Relaxed order is enough because no other data is published through the level; another thread
    // may notice a change slightly late.
    return static_cast<int>(level) >= State().minLevel.load(std::memory_order_relaxed);
}

void Log::SetMinLevel(LogLevel level)
{
    State().minLevel.store(static_cast<int>(level), std::memory_order_relaxed);
}

void Log::SetConsoleMinLevel(LogLevel level)
{
    State().consoleMinLevel.store(static_cast<int>(level), std::memory_order_relaxed);
}

LogLevel Log::MinLevel()
{
    return static_cast<LogLevel>(State().minLevel.load(std::memory_order_relaxed));
}

void Log::Write(LogLevel level, std::string_view text)
{
    if (!IsEnabled(level))
    {
        return;
    }
    // The whole line is built before the lock so that concurrent lines never interleave.
    std::string line;
    // The longest prefix, "[Warning] ", is 10 characters and the newline makes 11, so 12 avoids a
    // second allocation.
    line.reserve(text.size() + 12);
    line += '[';
    line += LevelName(level);
    line += "] ";
    line += text;
    line += '\n';

    LogState& state = State();
    std::lock_guard lock(state.mutex);
    ++writeDepth;
    if (state.stderrSilence == 0 &&
        static_cast<int>(level) >= state.consoleMinLevel.load(std::memory_order_relaxed))
    {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (state.file != nullptr)
    {
        std::string stamped;
        // The timestamp with its trailing space is 24 characters for a four-digit year.
        stamped.reserve(line.size() + 24);
        AppendTimestamp(stamped);
        stamped += line;
        std::fwrite(stamped.data(), 1, stamped.size(), state.file);
        std::fflush(state.file);  // a crash right after must not lose the line
    }
    if (writeDepth == 1)
    {
        // Sinks get the bare text without level prefix or newline, as a view they must copy to
        // keep. They run with the mutex held, so a slow sink delays logging on other threads.
        for (const SinkEntry& entry : state.sinks)
        {
            entry.sink(level, text);
        }
    }
    --writeDepth;
}

// The current file counts towards keep. With keep 3, game.2.log is deleted, game.1.log becomes
// game.2.log and game.log becomes game.1.log. Going from the highest number down frees each target
// name before it is needed. File system errors are ignored, so a failed step does not stop the
// caller.
void Log::RotateFiles(const std::string& path, int keep)
{
    namespace fs = std::filesystem;
    const fs::path current(path);
    auto numbered = [&current](int n)
    {
        fs::path name = current;
        name.replace_filename(current.stem().string() + "." + std::to_string(n) +
                              current.extension().string());
        return name;
    };
    std::error_code ignored;
    if (keep <= 1)
    {
        fs::remove(current, ignored);
        return;
    }
    fs::remove(numbered(keep - 1), ignored);
    for (int n = keep - 2; n >= 1; --n)
        if (fs::exists(numbered(n), ignored))
            fs::rename(numbered(n), numbered(n + 1), ignored);
    if (fs::exists(current, ignored))
        fs::rename(current, numbered(1), ignored);
}

bool Log::OpenFile(const std::string& path)
{
    std::error_code ignored;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
    {
        std::filesystem::create_directories(parent, ignored);
    }
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr)
    {
        // Saved first, because the logging that follows may itself change errno. The previous
        // file, if one is open, stays in use after a failure.
        const int error = errno;
        Error("Log: cannot open log file {0}: {1}", path, std::string_view(std::strerror(error)));
        return false;
    }
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The swap happens under the mutex, so no writer can be left holding the closed handle.
    if (state.file != nullptr)
    {
        std::fclose(state.file);
    }
    state.file = file;
    return true;
}

void Log::CloseFile()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file != nullptr)
    {
        std::fclose(state.file);
        state.file = nullptr;
    }
}

Log::SinkId Log::AddSink(Sink sink)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up from 1 and are not handed out again after a removal, so a stale id cannot
    // remove a newer sink.
    const SinkId id = state.nextSinkId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(SinkId id)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // An unknown id removes nothing. Because sinks run under this mutex, a removal from another
    // thread waits for a running sink to finish.
    std::erase_if(state.sinks, [id](const SinkEntry& entry) { return entry.id == id; });
}

void Log::PushStderrSilence()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // A count rather than a flag, so silenced sections can nest: two pushes need two pops before
    // stderr speaks again. The file and the sinks still receive their lines.
    ++state.stderrSilence;
}

void Log::PopStderrSilence()
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // A surplus pop is ignored; a negative count would fail the zero test in Write and mute
    // stderr.
    if (state.stderrSilence > 0)
    {
        --state.stderrSilence;
    }
}

}  // namespace engine
