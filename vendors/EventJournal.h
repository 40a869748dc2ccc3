// EventJournal: where the vendor stand-ins of the desktop game write what they were asked to do: one JSON
// line per call ({"vendor", "call", ..., "time"}) appended to a file, off until a file is set.
#pragma once

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vendors
{

class EventJournal
{
public:
    static void SetFile(std::filesystem::path file);  // empty: off
    static bool IsOn();
    // fields are merged after "vendor" and "call"; non-finite numbers are written as null.
    static void Append(std::string_view vendor, std::string_view call,
                       const nlohmann::ordered_json& fields = {});
};

}  // namespace vendors
