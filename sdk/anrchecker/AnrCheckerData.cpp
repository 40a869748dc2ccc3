/*
 * Turns a watchdog report from JSON text into typed threads and frames, then flattens those into
 * one readable text. Parse walks the tree from the report down to each frame through three small
 * readers with a shared policy: a missing or null text or list counts as empty, while a value of
 * the wrong type throws. A malformed report therefore yields no object at all rather than a
 * half-filled one.
 */
#include "sdk/anrchecker/AnrCheckerData.h"

#include <stdexcept>

#include "sdk/core/utils/JsonUtility.h"

namespace tarvel
{

namespace
{

// The result refers into value, so the caller must keep the JSON tree alive; what only names the
// element in the error.
const JsonObject& AsObject(const JsonValue& value, const char* what)
{
    const JsonObject* object = value.TryObject();
    if (!object)
        throw std::invalid_argument(std::string(what) + " is not a JSON object");
    return *object;
}

std::string Text(const JsonObject& object, std::string_view key)
{
    const JsonValue* value = object.Find(key);
    if (!value || value->IsNull())
        return {};
    if (const std::string* text = value->TryString())
        return *text;
    throw std::invalid_argument("\"" + std::string(key) + "\" is not a text");
}

// Null stands for a missing or null list, which lets callers skip their loop; otherwise the
// pointer is valid only while the tree lives.
const JsonArray* List(const JsonObject& object, std::string_view key)
{
    const JsonValue* value = object.Find(key);
    if (!value || value->IsNull())
        return nullptr;
    if (const JsonArray* list = value->TryArray())
        return list;
    throw std::invalid_argument("\"" + std::string(key) + "\" is not a list");
}

}  // namespace

std::shared_ptr<AnrCheckerData> AnrCheckerData::Parse(std::string_view json)
{
    const JsonValue root = JsonUtility::Deserialize(json);
    const JsonObject& report = AsObject(root, "the report");
    auto data = std::make_shared<AnrCheckerData>();
    data->title = Text(report, "title");
    data->device = Text(report, "device");
    data->name = Text(report, "name");
    if (const JsonArray* threads = List(report, "callstacks"))
    {
        data->callstacks.reserve(threads->size());
        for (const JsonValue& threadValue : *threads)
        {
            const JsonObject& thread = AsObject(threadValue, "a thread");
            ThreadData parsed;
            parsed.name = Text(thread, "name");
            parsed.state = Text(thread, "state");
            // A missing or null flag leaves supervised at false.
            if (const JsonValue* supervised = thread.Find("supervised"); supervised && !supervised->IsNull())
                parsed.supervised = supervised->AsBool();
            if (const JsonArray* frames = List(thread, "stack"))
                for (const JsonValue& frameValue : *frames)
                {
                    const JsonObject& frame = AsObject(frameValue, "a frame");
                    // The line number stays 0 when the frame carries none.
                    StackTrace trace{Text(frame, "func"), Text(frame, "file"), 0};
                    if (const JsonValue* line = frame.Find("line"); line && !line->IsNull())
                        trace.line = line->AsInt();
                    parsed.stack.push_back(std::move(trace));
                }
            data->callstacks.push_back(std::move(parsed));
        }
    }
    // Must follow the loop, since the text is built from callstacks and later changes to that
    // vector do not reach it.
    data->stackTrace_ = data->BuildStackTrace();
    return data;
}

std::string AnrCheckerData::GetTitle() const
{
    // The guard is needed because front() on an empty vector is undefined.
    return callstacks.empty() ? std::string() : callstacks.front().name;
}

std::string AnrCheckerData::BuildStackTrace() const
{
    std::string text;
    for (const ThreadData& thread : callstacks)
    {
        // Thread "main" in state "Blocked", unsupervised, with one frame "Run" in "A.java" at 12,
        // gives "main:Blocked; isSupervised:False; StackTrace: Run A.java:12; " and a line break.
        text += thread.name + ":" + thread.state +
                "; isSupervised:" + (thread.supervised ? "True" : "False") + "; StackTrace: ";
        for (const StackTrace& frame : thread.stack)
            text += frame.func + " " + frame.file + ":" + std::to_string(frame.line) + "; ";
        text += '\n';
    }
    return text;
}

}  // namespace tarvel
