// Json: the in-house client's compact JSON writer for event properties. Strings are escaped per UTF-16
// code unit, so anything outside printable ASCII is a \u escape; non-finite numbers are written as null,
// since JSON has no text for them.
#pragma once

#include <map>
#include <string>

#include "sdk/core/utils/JsonValue.h"

namespace tarvel::OrvantaSDK
{

class Json
{
public:
    static std::string Serialize(const JsonValue& value);
    static std::string Serialize(const JsonObject& value);
    static std::string Serialize(const std::map<std::string, std::string>& value);
};

}  // namespace tarvel::OrvantaSDK
