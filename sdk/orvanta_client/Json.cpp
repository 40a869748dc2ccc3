/*
 * Writes JSON by appending to one output string, with no spaces or line breaks. WriteValue picks
 * the form by the value's type and calls itself or WriteObject for nested data, so recursion goes
 * as deep as the data. Keys and text pass through WriteString, which keeps the output pure ASCII.
 */
#include "sdk/orvanta_client/Json.h"

#include <cmath>

#include "engine/base/NumberText.h"
#include "engine/base/Utf16.h"

namespace tarvel::OrvantaSDK
{

namespace
{

void WriteString(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char16_t unit : engine::Utf16::FromUtf8(text))
    {
        switch (unit)
        {
            case u'"':
                out += "\\\"";
                break;
            case u'\\':
                out += "\\\\";
                break;
            case u'\b':
                out += "\\b";
                break;
            case u'\f':
                out += "\\f";
                break;
            case u'\n':
                out += "\\n";
                break;
            case u'\r':
                out += "\\r";
                break;
            case u'\t':
                out += "\\t";
                break;
            default:
                // Units 32 to 126 are copied as they are, apart from the quote and backslash
                // handled above; 127, a control character, is escaped. That range also makes the
                // narrowing cast below lossless.
                if (unit < 32 || unit > 126)
                {
                    out += "\\u";
                    // Takes four bits at a time from the top, which keeps leading zeros: 0x00E9
                    // gives 0, 0, e, 9.
                    for (int shift = 12; shift >= 0; shift -= 4)
                        out += kHex[(unit >> shift) & 0xF];
                }
                else
                {
                    out += static_cast<char>(unit);
                }
        }
    }
    out += '"';
}

// Declared ahead because WriteObject and WriteValue call each other.
void WriteValue(std::string& out, const JsonValue& value);

// Members appear in the object's own iteration order, and an empty object gives "{}".
void WriteObject(std::string& out, const JsonObject& object)
{
    out += '{';
    bool first = true;
    for (const auto& [key, member] : object)
    {
        if (!first)
            out += ',';
        first = false;
        WriteString(out, key);
        out += ':';
        WriteValue(out, member);
    }
    out += '}';
}

void WriteValue(std::string& out, const JsonValue& value)
{
    switch (value.GetType())
    {
        case JsonValue::Type::Null:
            out += "null";
            break;
        case JsonValue::Type::Bool:
            out += value.AsBool() ? "true" : "false";
            break;
        case JsonValue::Type::Int:
            out += std::to_string(value.AsInt());
            break;
        case JsonValue::Type::Long:
            out += std::to_string(value.AsLong());
            break;
        case JsonValue::Type::Float:
            // Tested before formatting, since NaN or infinity as a bare word would make the whole
            // document invalid.
            if (std::isfinite(value.AsFloat()))
                engine::NumberText::AppendShortest(out, value.AsFloat());
            else
                out += "null";
            break;
        case JsonValue::Type::Double:
            if (std::isfinite(value.AsDouble()))
                engine::NumberText::AppendShortest(out, value.AsDouble());
            else
                out += "null";
            break;
        case JsonValue::Type::String:
            WriteString(out, value.AsString());
            break;
        // The comma goes before an item rather than after it, so no trailing comma can appear; an
        // empty array gives "[]".
        case JsonValue::Type::Array:
        {
            out += '[';
            bool first = true;
            for (const JsonValue& item : value.AsArray())
            {
                if (!first)
                    out += ',';
                first = false;
                WriteValue(out, item);
            }
            out += ']';
            break;
        }
        case JsonValue::Type::Object:
            WriteObject(out, value.AsObject());
            break;
    }
}

}  // namespace

std::string Json::Serialize(const JsonValue& value)
{
    std::string out;
    WriteValue(out, value);
    return out;
}

std::string Json::Serialize(const JsonObject& value)
{
    std::string out;
    WriteObject(out, value);
    return out;
}

// Values stay strings even when they look like numbers, and std::map sorts the keys: b=2 and a=1
// give {"a":"1","b":"2"}.
std::string Json::Serialize(const std::map<std::string, std::string>& value)
{
    std::string out = "{";
    bool first = true;
    for (const auto& [key, text] : value)
    {
        if (!first)
            out += ',';
        first = false;
        WriteString(out, key);
        out += ':';
        WriteString(out, text);
    }
    return out + '}';
}

}  // namespace tarvel::OrvantaSDK
