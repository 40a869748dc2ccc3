/*
 * Builds one JSON line from the tags and the caller's fields, then appends it to the configured
 * file while holding the mutex that also guards the path. The line is put together before locking,
 * so threads wait on each other only for the file work.
 */
#include "vendors/EventLogFile.h"

#include <fstream>
#include <mutex>
#include <string>

#include "engine/base/Log.h"

namespace vendors
{

namespace
{

struct State
{
    std::mutex mutex;
    std::filesystem::path path;
};

State& Get()
{
    static State state;
    return state;
}

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text)
    {
        // A backslash goes before a quote or backslash, so a"b becomes a\"b.
        if (c == '"' || c == '\\')
            out += '\\';
        // JSON strings may not hold raw control characters; a newline would also split the record,
        // so each becomes a space.
        if (static_cast<unsigned char>(c) < 0x20)
            out += ' ';
        else
            out += c;
    }
    out += '"';
}

}  // namespace

void EventLogFile::SetPath(std::filesystem::path path)
{
    State& state = Get();
    std::lock_guard lock(state.mutex);
    state.path = std::move(path);
}

std::filesystem::path EventLogFile::Path()
{
    State& state = Get();
    std::lock_guard lock(state.mutex);
    return state.path;
}

void EventLogFile::Append(std::string_view vendor, std::string_view call, std::string_view fieldsJson)
{
    std::string line = "{\"vendor\":";
    AppendQuoted(line, vendor);
    line += ",\"call\":";
    AppendQuoted(line, call);
    // The fields object's members are spliced in after the two tags.
    if (fieldsJson.size() > 2 && fieldsJson.front() == '{' && fieldsJson.back() == '}')
    {
        // The size test above skips "{}", which would leave a dangling comma.
        line += ',';
        line.append(fieldsJson.substr(1, fieldsJson.size() - 2));
    }
    line += "}\n";
    State& state = Get();
    std::lock_guard lock(state.mutex);
    if (state.path.empty())
        return;
    std::ofstream out(state.path, std::ios::app);
    if (!out)
    {
        engine::Log::Error("vendors: cannot append to " + state.path.string());
        return;
    }
    out << line;
}

}  // namespace vendors
