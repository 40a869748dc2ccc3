// JsonUtility: the SDK's own compact JSON reader and writer over JsonValue (independent of the platform
// mapping).
#pragma once

#include <string>
#include <string_view>

#include "sdk/core/utils/JsonValue.h"

namespace tarvel
{

class JsonUtility
{
public:
    // Null for empty text or malformed structure. Numbers with a '.' are 32-bit floats, others 32-bit
    // ints; a number that does not fit or does not parse ("2147483648", "1e5", "-") throws
    // std::out_of_range or std::invalid_argument, which callers of outside text must catch.
    // Only the first value of the text is read.
    static JsonValue Deserialize(std::string_view json);

    // Compact text: no white space, strings escaped per UTF-16 code unit (printable ASCII kept).
    static std::string Serialize(const JsonValue& value);
    static std::string Serialize(const JsonObject& value);
    static std::string Serialize(const JsonArray& value);
    static void SerializeTo(std::string& out, const JsonValue& value);  // appends
};

}  // namespace tarvel
