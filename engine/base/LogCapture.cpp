/*
 * Registers a log sink that copies each line it receives into a vector under a mutex, so a test
 * can read while other threads log. Queries take the same mutex and return copies or plain values,
 * never references into the vector. The sink is registered for the object's whole life, and the
 * optional stderr silence starts before it and ends after it.
 */
#include "engine/base/LogCapture.h"

#include <algorithm>

namespace engine
{

LogCapture::LogCapture(bool silenceStderr) : silenced(silenceStderr)
{
    if (silenced)
    {
        Log::PushStderrSilence();
    }
    // The lambda holds this, so the object must stay at one address until the sink is removed.
    sinkId = Log::AddSink(
        [this](LogLevel level, std::string_view text)
        {
            std::lock_guard lock(mutex);
            lines.push_back({level, std::string(text)});
        });
}

LogCapture::~LogCapture()
{
    // Unregisters before the mutex and vector that the sink writes to are destroyed.
    Log::RemoveSink(sinkId);
    if (silenced)
    {
        Log::PopStderrSilence();
    }
}

std::vector<LogCapture::Line> LogCapture::Lines() const
{
    std::lock_guard lock(mutex);
    return lines;
}

std::vector<std::string> LogCapture::Texts() const
{
    std::lock_guard lock(mutex);
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const Line& line : lines)
    {
        texts.push_back(line.text);
    }
    return texts;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const
{
    std::lock_guard lock(mutex);
    std::vector<std::string> texts;
    for (const Line& line : lines)
    {
        if (line.level == level)
        {
            texts.push_back(line.text);
        }
    }
    return texts;
}

std::size_t LogCapture::Count(LogLevel level) const
{
    std::lock_guard lock(mutex);
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [level](const Line& line) { return line.level == level; }));
}

bool LogCapture::Contains(std::string_view fragment) const
{
    std::lock_guard lock(mutex);
    return std::any_of(lines.begin(), lines.end(),
                       [fragment](const Line& line)
                       { return line.text.find(fragment) != std::string::npos; });
}

void LogCapture::Clear()
{
    std::lock_guard lock(mutex);
    lines.clear();
}

}  // namespace engine
