/*
 * Reads JSON text into a JsonValue tree and writes such a tree back as compact text. Reading is a
 * single forward pass: Reader looks at the next token, hands it to the parser for that kind of
 * value, and the list and dictionary parsers recurse through the same dispatch, sharing one cursor
 * and one depth count. Broken structure comes back as null, while a bad number leaves by
 * exception. Writing appends to one string that is passed down through mutually recursive
 * functions, so nested values need no temporary strings.
 */
#include "sdk/core/utils/JsonUtility.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/base/NumberText.h"
#include "engine/base/Utf16.h"

namespace tarvel
{

namespace
{

// Deeper nesting than any real payload; beyond it the whole text reads as nothing instead of
// exhausting the stack on hostile input.
constexpr int kMaxDepth = 512;

// What the next piece of text starts or is. The opening brackets, quote, colon and number tokens
// leave the cursor on their first character, so the parser that follows must step over it.
enum class Token
{
    // Stands both for the end of the text and for a word that is not true, false or null. Lists
    // and the member-name position treat the two alike and give up.
    None,
    CurlyOpen,
    CurlyClose,
    SquaredOpen,
    SquaredClose,
    Colon,
    Comma,
    String,
    Number,
    True,
    False,
    Null,
};

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Ends a bare word or a number. Other characters stay in the word, so "12abc" is taken whole and
// then refused by ParseNumber instead of being split into 12 and a leftover.
bool IsWordBreak(char c)
{
    switch (c)
    {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
        case '{':
        case '}':
        case '[':
        case ']':
        case ',':
        case ':':
        case '"':
            return true;
        default:
            return false;
    }
}

// Accepts both letter cases, so 'b' and 'B' both give 11. The result -1 marks a character that is
// not a hex digit, and ReadHex4 tests for it.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Token rules the stored and remote texts rely on: '}' ']' ',' and words are consumed when peeked,
// everything else by the part that parses it.
class Reader
{
public:
    // Keeps pointers into the caller's text, which must outlive the Reader. Parsed strings are
    // copied out, so the resulting values do not depend on that text.
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    JsonValue ParseValue() { return ParseByToken(NextToken()); }

private:
    void SkipWhiteSpace()
    {
        while (p_ != end_ && IsWhiteSpace(*p_))
            ++p_;
    }

    // Returns a view into the source text and leaves the cursor on the break character or at the
    // end. When NextToken calls it, the current character is not a break, so at least one
    // character is consumed and parsing moves on.
    std::string_view NextWord()
    {
        const char* start = p_;
        while (p_ != end_ && !IsWordBreak(*p_))
            ++p_;
        return {start, static_cast<std::size_t>(p_ - start)};
    }

    // Not a pure peek: closers, commas and words are already behind the cursor on return. Calling
    // it twice for one value would lose a token, so callers keep the result and pass it to
    // ParseByToken.
    Token NextToken()
    {
        SkipWhiteSpace();
        if (p_ == end_)
            return Token::None;
        switch (*p_)
        {
            case '{':
                return Token::CurlyOpen;
            case '}':
                ++p_;
                return Token::CurlyClose;
            case '[':
                return Token::SquaredOpen;
            case ']':
                ++p_;
                return Token::SquaredClose;
            case ',':
                ++p_;
                return Token::Comma;
            case '"':
                return Token::String;
            case ':':
                return Token::Colon;
            case '-':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                return Token::Number;
            default:
                break;
        }
        const std::string_view word = NextWord();
        if (word == "true")
            return Token::True;
        if (word == "false")
            return Token::False;
        if (word == "null")
            return Token::Null;
        // The unknown word has been consumed. As a member's value it becomes null and the
        // dictionary goes on, so {"a":nope,"b":1} gives a null and b 1; inside a list it turns the
        // whole list into null.
        return Token::None;
    }

    // Expects the token NextToken has just returned, with the cursor where that call left it. A
    // comma in place of a member's value falls to the default, so {"a":,"b":1} reads a as null and
    // continues with b.
    JsonValue ParseByToken(Token token)
    {
        switch (token)
        {
            case Token::String:
                return ParseString();
            case Token::Number:
                return ParseNumber();
            case Token::CurlyOpen:
                return ParseObject();
            case Token::SquaredOpen:
                return ParseArray();
            case Token::True:
                return true;
            case Token::False:
                return false;
            case Token::Colon:
                ++p_;  // a stray colon is skipped so that a list cannot meet it forever
                return {};
            default:
                return {};
        }
    }

    // Counts one more open list or dictionary: the 512th level is accepted and the 513th refused.
    // After a success the caller must lower depth_ on each of its returns, or siblings would add
    // up as if they were nested. A refusal needs no such step, because the text is then at its
    // end.
    bool Enter()
    {
        if (++depth_ <= kMaxDepth)
            return true;
        p_ = end_;  // every enclosing list and dictionary now ends unterminated, so the text gives nothing
        return false;
    }

    // Gives the complete dictionary or null, not a partial one. Commas are skipped rather than
    // required, so {"a":1,,"b":2,} and {"a":1 "b":2} both yield two members. A repeated name goes
    // through Set, which keeps the first position and the last value.
    JsonValue ParseObject()
    {
        ++p_;  // {
        if (!Enter())
            return {};
        JsonObject table;
        for (;;)
        {
            switch (NextToken())
            {
                case Token::None:
                    --depth_;
                    return {};
                case Token::Comma:
                    continue;
                case Token::CurlyClose:
                    --depth_;
                    return table;
                case Token::String:
                {
                    std::string name = ParseString();
                    if (NextToken() != Token::Colon)
                    {
                        --depth_;
                        return {};
                    }
                    ++p_;  // :
                    // Both closers are checked before ParseByToken because NextToken has already
                    // consumed them. Passed on, a '}' would merely store null, and the loop would
                    // go on reading the enclosing value's text as members of this dictionary.
                    const Token token = NextToken();
                    if (token == Token::CurlyClose)
                    {
                        // The brace is this object's own end: the member is there, without a value.
                        table.Set(std::move(name), JsonValue());
                        --depth_;
                        return table;
                    }
                    if (token == Token::SquaredClose)
                    {
                        --depth_;  // a bracket where the next member's name should be
                        return {};
                    }
                    table.Set(std::move(name), ParseByToken(token));
                    break;
                }
                default:  // a member without a name
                    --depth_;
                    return {};
            }
        }
    }

    // Gives the complete list or null. Numbers that fail to parse throw straight through it, so no
    // list comes back in that case either.
    JsonValue ParseArray()
    {
        ++p_;  // [
        if (!Enter())
            return {};
        JsonArray array;
        for (;;)
        {
            const Token token = NextToken();
            switch (token)
            {
                case Token::None:
                    --depth_;
                    return {};
                // Commas only separate and do not stand for an element: [1,,2] has two elements
                // and [1,] has one.
                case Token::Comma:
                    continue;
                case Token::SquaredClose:
                    --depth_;
                    return array;
                default:
                    array.push_back(ParseByToken(token));
                    break;
            }
        }
    }

    // Must start on the opening quote and ends just past the closing one. It serves both member
    // names and values. Raw control characters and line breaks inside the quotes are kept as they
    // are.
    std::string ParseString()
    {
        ++p_;  // opening quote
        std::string text;
        for (;;)
        {
            const char* start = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\')
                ++p_;
            // Copies the whole run up to the next quote or backslash in one append. Bytes of
            // multi-byte UTF-8 characters never equal either of those two, so a character is not
            // cut apart.
            text.append(start, p_);
            if (p_ == end_)
                return text;  // unterminated: ends with the text
            if (*p_ == '"')
            {
                ++p_;
                return text;
            }
            ++p_;  // backslash
            if (p_ == end_)
                return text;
            // Steps past the escape letter before the switch, so the single-letter cases just
            // append, and ReadEscapedUnit finds the cursor on the first hex digit.
            const char escaped = *p_++;
            switch (escaped)
            {
                case '"':
                case '\\':
                case '/':
                    text += escaped;
                    break;
                case 'b':
                    text += '\b';
                    break;
                case 'f':
                    text += '\f';
                    break;
                case 'n':
                    text += '\n';
                    break;
                case 'r':
                    text += '\r';
                    break;
                case 't':
                    text += '\t';
                    break;
                case 'u':
                    if (!ReadEscapedUnit(text))
                        return text;
                    break;
                default:
                    break;  // unknown escapes are dropped
            }
        }
    }

    // Four hex digits after "\u". False when fewer than four characters are left: the string ends there.
    // Invalid digits drop the escape. A surrogate pair written as two escapes becomes one character.
    bool ReadEscapedUnit(std::string& text)
    {
        int unit = 0;
        switch (ReadHex4(unit))
        {
            case HexResult::Truncated:
                p_ = end_;
                return false;
            case HexResult::Invalid:
                p_ += 4;
                return true;
            case HexResult::Ok:
                p_ += 4;
                break;
        }
        char32_t codePoint = static_cast<char32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF)
        {
            int low = 0;
            if (end_ - p_ >= 6 && p_[0] == '\\' && p_[1] == 'u')
            {
                p_ += 2;
                const HexResult next = ReadHex4(low);
                p_ -= 2;
                if (next == HexResult::Ok && low >= 0xDC00 && low <= 0xDFFF)
                {
                    p_ += 6;
                    codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                (static_cast<char32_t>(low) - 0xDC00);
                    engine::Utf16::AppendUtf8(text, codePoint);
                    return true;
                }
            }
            codePoint = engine::Utf16::kReplacement;  // a lone surrogate has no UTF-8 form
        }
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
        {
            codePoint = engine::Utf16::kReplacement;
        }
        engine::Utf16::AppendUtf8(text, codePoint);
        return true;
    }

    enum class HexResult
    {
        Ok,
        Truncated,
        Invalid,
    };
    // Looks at four characters without moving the cursor, because the caller advances by a
    // different amount for each result. The unit is complete only when Ok is returned; after
    // Invalid it holds the digits read so far.
    HexResult ReadHex4(int& unit) const
    {
        if (end_ - p_ < 4)
            return HexResult::Truncated;
        unit = 0;
        for (int i = 0; i < 4; ++i)
        {
            const int digit = HexDigit(p_[i]);
            if (digit < 0)
                return HexResult::Invalid;
            unit = unit * 16 + digit;
        }
        return HexResult::Ok;
    }

    // Takes the whole word and demands that from_chars uses all of it, so trailing characters are
    // an error. The exceptions pass through the enclosing parsers and out of Deserialize,
    // discarding what was built.
    JsonValue ParseNumber()
    {
        const std::string_view word = NextWord();
        const char* first = word.data();
        const char* last = word.data() + word.size();
        // The dot alone decides the type: "3" is an Int and "3.0" a Float. An exponent needs the
        // dot too: "1.5e3" reads as 1500, while in "1e5" the integer parse stops after the 1 and
        // the word is refused.
        if (word.find('.') == std::string_view::npos)
        {
            std::int32_t value = 0;
            const auto [end, error] = std::from_chars(first, last, value);
            if (error == std::errc::result_out_of_range)
                throw std::out_of_range("JSON number is outside the 32-bit integer range: " +
                                        std::string(word));
            if (error != std::errc() || end != last)
                throw std::invalid_argument("JSON number is not an integer: " + std::string(word));
            return value;
        }
        float value = 0.0f;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc::result_out_of_range && end == last)
        {
            // Underflow reads as the nearest float (usually zero); only overflow is an error.
            double wide = 0.0;
            // from_chars reports too large and too small alike, so a second parse as double tells
            // them apart. "1.0e-50" is below the float range but fits a double between -1 and 1,
            // and narrows to 0; "1.0e39" comes out above 1 and throws.
            const auto [wideEnd, wideError] = std::from_chars(first, last, wide);
            if (wideError == std::errc() && wideEnd == last && wide < 1.0 && wide > -1.0)
                return static_cast<float>(wide);
            throw std::out_of_range("JSON number is outside the float range: " + std::string(word));
        }
        if (error != std::errc() || end != last)
            throw std::invalid_argument("JSON number is not a number: " + std::string(word));
        return value;
    }

    // Next unread character. It stays between the start of the text and end_, and is compared with
    // end_ before it is read, since a string_view need not end in a zero.
    const char* p_;
    const char* end_;
    int depth_ = 0;
};

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendUnitEscape(std::string& out, std::uint32_t unit)
{
    const char escape[6] = {'\\',
                            'u',
                            kHexDigits[(unit >> 12) & 0xF],
                            kHexDigits[(unit >> 8) & 0xF],
                            kHexDigits[(unit >> 4) & 0xF],
                            kHexDigits[unit & 0xF]};
    out.append(escape, 6);
}

// Takes an unsigned char so that bytes from 0x80 up compare as large numbers. Whatever fails this
// test is escaped by WriteString, which keeps the output pure ASCII.
bool IsPlain(unsigned char c)
{
    return c >= 32 && c <= 126 && c != '"' && c != '\\';
}

// Alternates between copying a run of plain characters and escaping the one that ended it. Each
// branch must move i forward, or the loop would stay on the same character.
void WriteString(std::string& out, std::string_view text)
{
    out += '"';
    std::size_t i = 0;
    while (i < text.size())
    {
        const std::size_t start = i;
        while (i < text.size() && IsPlain(static_cast<unsigned char>(text[i])))
            ++i;
        out.append(text.data() + start, i - start);
        if (i == text.size())
            break;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c)
        {
            case '"':
                out += "\\\"";
                ++i;
                continue;
            case '\\':
                out += "\\\\";
                ++i;
                continue;
            case '\b':
                out += "\\b";
                ++i;
                continue;
            case '\f':
                out += "\\f";
                ++i;
                continue;
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            default:
                break;
        }
        if (c < 0x80)
        {
            AppendUnitEscape(out, c);  // other control characters and DEL
            ++i;
            continue;
        }
        // The cursor i is moved past the whole character by DecodeUtf8, as nothing else in this
        // branch advances it.
        const char32_t codePoint = engine::Utf16::DecodeUtf8(text, i);
        if (codePoint >= 0x10000)
        {
            const std::uint32_t offset = static_cast<std::uint32_t>(codePoint) - 0x10000;
            AppendUnitEscape(out, 0xD800 + (offset >> 10));
            AppendUnitEscape(out, 0xDC00 + (offset & 0x3FF));
        }
        else
        {
            AppendUnitEscape(out, static_cast<std::uint32_t>(codePoint));
        }
    }
    out += '"';
}

template <class Integer>
void WriteInteger(std::string& out, Integer value)
{
    // The longest 64-bit value, -9223372036854775808, has 20 characters, so to_chars cannot run
    // out of room and its error code needs no check.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

// Declared ahead because lists and dictionaries write their elements through it, and it calls them
// in turn.
void Write(std::string& out, const JsonValue& value);

void WriteArray(std::string& out, const JsonArray& array)
{
    out += '[';
    bool first = true;
    for (const JsonValue& element : array)
    {
        if (!first)
            out += ',';
        first = false;
        Write(out, element);
    }
    out += ']';
}

// Members come out in insertion order, so two dictionaries with the same pairs added in a
// different order give different texts.
void WriteObject(std::string& out, const JsonObject& object)
{
    out += '{';
    bool first = true;
    for (const auto& [key, element] : object)
    {
        if (!first)
            out += ',';
        first = false;
        WriteString(out, key);
        out += ':';
        Write(out, element);
    }
    out += '}';
}

// The width of a number is not recorded in the text: a Long 5 is written as 5 and reads back as an
// Int. Code that compares values after a round trip must allow for that.
void Write(std::string& out, const JsonValue& value)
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
            WriteInteger(out, value.AsInt());
            break;
        case JsonValue::Type::Long:
            WriteInteger(out, value.AsLong());
            break;
        // JSON has no non-finite numbers: they are written as null so that the text stays valid.
        case JsonValue::Type::Float:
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
        case JsonValue::Type::Array:
            WriteArray(out, value.AsArray());
            break;
        case JsonValue::Type::Object:
            WriteObject(out, value.AsObject());
            break;
    }
}

}  // namespace

JsonValue JsonUtility::Deserialize(std::string_view json)
{
    if (json.empty())
        return {};
    Reader reader(json);
    return reader.ParseValue();
}

std::string JsonUtility::Serialize(const JsonValue& value)
{
    std::string out;
    SerializeTo(out, value);
    return out;
}

// Writes the dictionary directly, since going through the JsonValue overload would first copy it
// into a boxed value.
std::string JsonUtility::Serialize(const JsonObject& value)
{
    std::string out;
    out.reserve(64);
    WriteObject(out, value);
    return out;
}

std::string JsonUtility::Serialize(const JsonArray& value)
{
    std::string out;
    WriteArray(out, value);
    return out;
}

// Leaves what out already holds in place, so a caller can build a larger text or reuse one buffer.
void JsonUtility::SerializeTo(std::string& out, const JsonValue& value)
{
    Write(out, value);
}

}  // namespace tarvel
