/*
 * Turns a sequence of calls into JSON text by appending to one string, with a stack entry for each
 * open object or array. Scalars and opening brackets first go through BeforeValue, which adds the
 * separator and indent that the current level needs. Key does that work itself and sets a flag, so
 * the value after it adds nothing. Begin and End calls must pair up, and inside an object a Key
 * must come before each value.
 */
#include "engine/scene/JsonWriter.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine
{

namespace
{
void AppendEscaped(std::string& out, std::string_view text)
{
    out += '"';
    for (char ch : text)
    {
        // Compared as unsigned because char may be signed: a UTF-8 byte such as 0xC3 would then be
        // negative, count as below 0x20 and be escaped. As it is, bytes from 0x80 up are copied
        // unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (ch)
        {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20)
                {
                    static const char* kHex = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                }
                else
                    out += ch;
        }
    }
    out += '"';
}

bool IsScalar(const nlohmann::ordered_json& value)
{
    return !value.is_object() && !value.is_array();
}
}  // namespace

void JsonWriter::Newline()
{
    out_ += '\n';
    out_.append(levels_.size() * 2, ' ');
}

void JsonWriter::BeforeValue()
{
    // Key has already written the comma and line break and counted this member, so its value goes
    // straight after the colon.
    if (afterKey_)
    {
        afterKey_ = false;
        return;
    }
    if (levels_.empty())
        return;
    Level& level = levels_.back();
    if (level.count > 0)
        out_ += ',';
    if (level.inlineElements)
    {
        if (level.count > 0)
            out_ += ' ';
    }
    else
        Newline();
    ++level.count;
}

void JsonWriter::BeginObject()
{
    BeforeValue();
    out_ += '{';
    levels_.push_back({false, false, 0});
}

void JsonWriter::EndObject()
{
    const int count = levels_.back().count;
    // Popped before the line break, so that the closing brace gets the indent of the line that
    // opened the object. An empty object skips the break and stays {}.
    levels_.pop_back();
    if (count > 0)
        Newline();
    out_ += '}';
    if (levels_.empty())
        out_ += '\n';
}

void JsonWriter::BeginArray(bool inlineElements)
{
    BeforeValue();
    out_ += '[';
    levels_.push_back({true, inlineElements, 0});
}

void JsonWriter::EndArray()
{
    // A copy, since pop_back destroys the entry that is still read below.
    const Level level = levels_.back();
    levels_.pop_back();
    if (level.count > 0 && !level.inlineElements)
        Newline();
    out_ += ']';
    if (levels_.empty())
        out_ += '\n';
}

void JsonWriter::Key(std::string_view key)
{
    Level& level = levels_.back();
    if (level.count > 0)
        out_ += ',';
    Newline();
    ++level.count;
    AppendEscaped(out_, key);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::RawNumber(std::string_view text)
{
    BeforeValue();
    out_ += text;
}

void JsonWriter::Null()
{
    BeforeValue();
    out_ += "null";
}

void JsonWriter::Bool(bool value)
{
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value)
{
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    RawNumber(std::string_view(buffer, result.ptr - buffer));
}

// Kept apart from Double because the shortest form depends on the type: 0.1f is written as 0.1,
// but widened to double it would become 0.10000000149011612.
void JsonWriter::Float(float value)
{
    if (std::isnan(value))
        return String("NaN");
    if (std::isinf(value))
        return String(value > 0 ? "Infinity" : "-Infinity");
    // Negative zero compares equal to zero, so the sign bit tells them apart; to_chars alone would
    // give -0, without the decimal point.
    if (value == 0.0f && std::signbit(value))
        return RawNumber("-0.0");
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    RawNumber(std::string_view(buffer, result.ptr - buffer));
}

void JsonWriter::Double(double value)
{
    if (std::isnan(value))
        return String("NaN");
    if (std::isinf(value))
        return String(value > 0 ? "Infinity" : "-Infinity");
    if (value == 0.0 && std::signbit(value))
        return RawNumber("-0.0");
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    RawNumber(std::string_view(buffer, result.ptr - buffer));
}

void JsonWriter::String(std::string_view value)
{
    BeforeValue();
    AppendEscaped(out_, value);
}

void JsonWriter::Value(const nlohmann::ordered_json& value)
{
    switch (value.type())
    {
        case nlohmann::ordered_json::value_t::object:
            BeginObject();
            for (const auto& [key, member] : value.items())
            {
                Key(key);
                Value(member);
            }
            EndObject();
            break;
        case nlohmann::ordered_json::value_t::array:
        {
            // Starts true, so an empty array counts as inline and gives []. For [1, [2]] it ends
            // false: the outer elements get a line each, while the inner [2] stays inline.
            bool allScalars = true;
            for (const auto& element : value)
                allScalars = allScalars && IsScalar(element);
            BeginArray(allScalars);
            for (const auto& element : value)
                Value(element);
            EndArray();
            break;
        }
        case nlohmann::ordered_json::value_t::string:
            String(value.get_ref<const std::string&>());
            break;
        case nlohmann::ordered_json::value_t::boolean:
            Bool(value.get<bool>());
            break;
        case nlohmann::ordered_json::value_t::number_integer:
            Int(value.get<int64_t>());
            break;
        // Values above the int64_t maximum, such as 18446744073709551615, would not survive Int,
        // so the unsigned value is formatted directly.
        case nlohmann::ordered_json::value_t::number_unsigned:
        {
            char buffer[32];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value.get<uint64_t>());
            RawNumber(std::string_view(buffer, result.ptr - buffer));
            break;
        }
        case nlohmann::ordered_json::value_t::number_float:
            Double(value.get<double>());
            break;
        default:
            Null();
            break;
    }
}

}  // namespace engine
