// Records the log lines written while it is alive (for tests), optionally keeping them off stderr.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace engine
{

class LogCapture
{
public:
    struct Line
    {
        LogLevel level;
        std::string text;
    };

    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;                       // copy, safe while other threads log
    std::vector<std::string> Texts() const;                // texts of every level
    std::vector<std::string> Texts(LogLevel level) const;  // texts of one level
    std::size_t Count(LogLevel level) const;
    bool Contains(std::string_view fragment) const;  // any line containing the fragment
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<Line> lines;
    Log::SinkId sinkId = 0;
    bool silenced = false;
};

}  // namespace engine
