// EventLogFile: where the desktop game's stand-ins append one JSON line per vendor call, so a person or
// a test can read what each vendor was told. Thread-safe: lines from several threads never interleave.
#pragma once

#include <filesystem>
#include <string_view>

namespace vendors
{

class EventLogFile
{
public:
    static void SetPath(std::filesystem::path path);  // empty: stand-ins append nothing
    static std::filesystem::path Path();
    // {"vendor": vendor, "call": call, ...fieldsJson members}; fieldsJson is a compact JSON object or empty.
    static void Append(std::string_view vendor, std::string_view call, std::string_view fieldsJson = {});
};

}  // namespace vendors
