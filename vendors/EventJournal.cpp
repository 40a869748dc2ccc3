#include "vendors/EventJournal.h"

#include <mutex>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "vendors/LineAppender.h"

namespace vendors
{

namespace
{

struct Journal
{
    std::mutex mutex;
    LineAppender file;    // stays open between calls: a reopen per line costs more than the line
    bool failed = false;  // said once per file: every vendor call would repeat it
};

Journal& GetJournal()
{
    static Journal journal;
    return journal;
}

}  // namespace

void EventJournal::SetFile(std::filesystem::path file)
{
    Journal& journal = GetJournal();
    std::lock_guard<std::mutex> lock(journal.mutex);
    journal.file.SetFile(std::move(file));
    journal.failed = false;
}

bool EventJournal::IsOn()
{
    Journal& journal = GetJournal();
    std::lock_guard<std::mutex> lock(journal.mutex);
    return !journal.file.File().empty();
}

void EventJournal::Append(std::string_view vendor, std::string_view call,
                          const nlohmann::ordered_json& fields)
{
    nlohmann::ordered_json line;
    line["vendor"] = vendor;
    line["call"] = call;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            line[it.key()] = it.value();
    line["time"] = engine::Clock::Current().RealtimeSinceStartup();
    Journal& journal = GetJournal();
    std::lock_guard<std::mutex> lock(journal.mutex);
    if (journal.file.File().empty())
        return;
    // nlohmann writes NaN and infinities as null, so every line stays valid JSON.
    if (!journal.file.Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)))
    {
        if (!journal.failed)
            engine::Log::Error("vendor stand-ins: cannot append to " + journal.file.File().string());
        journal.failed = true;
    }
}

}  // namespace vendors
