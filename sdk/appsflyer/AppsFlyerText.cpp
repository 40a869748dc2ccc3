/*
 * Converts between JSON values and text for the attribution code, and masks advertising ids in
 * text meant for logs. ParseObject has nlohmann parse the text, rejects what is not an object and
 * converts the tree recursively through FromNlohmann. Of goes the other way for a single value and
 * leaves lists and maps to the JSON serializer.
 */
#include "sdk/appsflyer/AppsFlyerText.h"

#include <limits>
#include <regex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/base/NumberText.h"
#include "sdk/core/utils/JsonUtility.h"

namespace tarvel
{

namespace
{

// The ordered variant of the parser's type keeps the document's key order, so members are set in
// the order they were written.
JsonValue FromNlohmann(const nlohmann::ordered_json& json)
{
    switch (json.type())
    {
        case nlohmann::json::value_t::null:
            return JsonValue();
        case nlohmann::json::value_t::boolean:
            return JsonValue(json.get<bool>());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        {
            // Above the signed 64-bit maximum the value would not fit std::int64_t, so it becomes
            // a double: 9223372036854775808 is kept as about 9.22e18, and low digits may be
            // rounded.
            if (json.is_number_unsigned() &&
                json.get<std::uint64_t>() >
                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return JsonValue(json.get<double>());
            const std::int64_t value = json.get<std::int64_t>();
            // The narrowest type that fits is chosen: 2147483647 stays 32-bit, 2147483648 becomes
            // 64-bit.
            if (value >= std::numeric_limits<std::int32_t>::min() &&
                value <= std::numeric_limits<std::int32_t>::max())
                return JsonValue(static_cast<std::int32_t>(value));
            return JsonValue(value);
        }
        case nlohmann::json::value_t::number_float:
            return JsonValue(json.get<double>());
        case nlohmann::json::value_t::string:
            return JsonValue(json.get<std::string>());
        case nlohmann::json::value_t::array:
        {
            JsonArray list;
            for (const auto& item : json)
                list.push_back(FromNlohmann(item));
            return JsonValue(std::move(list));
        }
        case nlohmann::json::value_t::object:
        {
            JsonObject object;
            for (const auto& [key, item] : json.items())
                object.Set(key, FromNlohmann(item));
            return JsonValue(std::move(object));
        }
        default:
            return JsonValue();
    }
}

}  // namespace

std::string AppsFlyerText::Of(const JsonValue& value)
{
    std::string out;
    switch (value.GetType())
    {
        case JsonValue::Type::Null:
            return {};
        case JsonValue::Type::Bool:
            return value.AsBool() ? "True" : "False";
        case JsonValue::Type::Int:
            return std::to_string(value.AsInt());
        case JsonValue::Type::Long:
            return std::to_string(value.AsLong());
        case JsonValue::Type::Float:
            engine::NumberText::AppendShortest(out, value.AsFloat());
            return out;
        case JsonValue::Type::Double:
            engine::NumberText::AppendShortest(out, value.AsDouble());
            return out;
        case JsonValue::Type::String:
            return value.AsString();
        default:
            return JsonUtility::Serialize(value);
    }
}

JsonObject AppsFlyerText::ParseObject(std::string_view json)
{
    // The last argument turns parser exceptions off; a failed parse comes back as a discarded
    // value, and callers see only the invalid_argument thrown below.
    const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json, nullptr, false);
    if (parsed.is_discarded())
        throw std::invalid_argument("not valid JSON");
    if (!parsed.is_object())
        throw std::invalid_argument("not a JSON object");
    return FromNlohmann(parsed).AsObject();
}

std::string AppsFlyerText::WithoutAdvertisingIds(std::string_view json)
{
    // Compiled once. Group 1 keeps the key as it was spelled; the value is either a quoted string,
    // escapes included, or a bare run up to a comma, closing brace or space. So "idfa": null
    // becomes "idfa":"***".
    static const std::regex kIds(R"re("(idfa|advertising_id)"\s*:\s*("([^"\\]|\\.)*"|[^,}\s]*))re",
                                 std::regex::icase);
    return std::regex_replace(std::string(json), kIds, "\"$1\":\"***\"");
}

}  // namespace tarvel
