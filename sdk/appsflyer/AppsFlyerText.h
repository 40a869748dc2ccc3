// AppsFlyerText: the one text form of boxed values used for the attribution SDK's event maps and for the
// conversion payload's change hash, and the payload reader that keeps wide numbers.
#pragma once

#include <string>
#include <string_view>

#include "sdk/core/utils/JsonValue.h"

namespace tarvel
{

class AppsFlyerText
{
public:
    // Texts as they are; bools "True"/"False"; numbers in invariant shortest form; null empty; lists and
    // maps as compact JSON.
    static std::string Of(const JsonValue& value);
    // A JSON object text; integers beyond 32 bits stay 64-bit and decimals are doubles, so no number loses
    // the payload. Throws std::invalid_argument for anything else.
    static JsonObject ParseObject(std::string_view json);
    // The text with the values of advertising ids masked, for logs.
    static std::string WithoutAdvertisingIds(std::string_view json);
};

}  // namespace tarvel
