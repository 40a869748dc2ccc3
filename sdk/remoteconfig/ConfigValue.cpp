/*
 * Converts config text to bools, numbers, bytes and enum values. The number readers share
 * ParseAny, which splits text into sign, digits and exponent without computing a value;
 * ParseInteger then works on the decimal digits exactly, while ToReal rebuilds plain text for
 * std::from_chars. FloatValue and DoubleValue turn commas into points first, whereas ParseReal and
 * the integer readers skip them as group separators. So "1,5" is 1.5 to DoubleValue but 15 to
 * IntValue and ParseReal.
 */
#include "sdk/remoteconfig/ConfigValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/base/Base64.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

constexpr std::string_view kCurrencySign = "\xC2\xA4";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Blanks and one currency sign may sit at either end, inside or outside a sign.
std::string_view StripDecor(std::string_view s, bool& currencySeen)
{
    s = Trim(s);
    // The caller passes the same flag to each call for one text, so one currency sign is removed
    // in total. A second one stays in the text and makes the parse fail.
    if (!currencySeen && s.starts_with(kCurrencySign))
    {
        currencySeen = true;
        s = Trim(s.substr(kCurrencySign.size()));
    }
    if (!currencySeen && s.ends_with(kCurrencySign))
    {
        currencySeen = true;
        s = Trim(s.substr(0, s.size() - kCurrencySign.size()));
    }
    return s;
}

// A number not yet evaluated: integral.fraction times ten to the exponent. One of the digit
// strings may be empty, but ParseAny does not return both empty.
struct Number
{
    bool negative = false;
    std::string integral;
    std::string fraction;
    int64_t exponent = 0;
};

std::optional<Number> ParseAny(std::string_view text)
{
    Number number;
    bool currency = false;
    std::string_view s = StripDecor(text, currency);
    // Parentheses mean negative, so "(5)" is -5. The branches exclude each other, so a number
    // takes one sign form: "(-5)" and "-5-" are both rejected.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')')
    {
        number.negative = true;
        s = StripDecor(s.substr(1, s.size() - 2), currency);
    }
    else if (!s.empty() && (s.front() == '-' || s.front() == '+'))
    {
        number.negative = s.front() == '-';
        s = StripDecor(s.substr(1), currency);
    }
    else if (!s.empty() && (s.back() == '-' || s.back() == '+'))
    {
        number.negative = s.back() == '-';
        s = StripDecor(s.substr(0, s.size() - 1), currency);
    }

    size_t i = 0;
    // Commas are skipped anywhere after the first digit without checking group sizes: "1,2,3"
    // reads as 123, while ",5" is rejected.
    for (; i < s.size(); ++i)
    {
        const char c = s[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            number.integral += c;
        else if (c == ',' && !number.integral.empty())
            continue;
        else
            break;
    }
    if (i < s.size() && s[i] == '.')
    {
        for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
            number.fraction += s[i];
    }
    if (number.integral.empty() && number.fraction.empty())
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
    {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            negativeExponent = s[i++] == '-';
        const size_t digitsStart = i;
        int64_t exponent = 0;
        // The cap keeps a long run of exponent digits from overflowing, and is already far beyond
        // the range of the result types.
        for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
            exponent = std::min<int64_t>(exponent * 10 + (s[i] - '0'), 100000);
        if (i == digitsStart)
            return std::nullopt;
        number.exponent = negativeExponent ? -exponent : exponent;
    }
    // Leftover characters reject the whole text, so "12abc" is not read as 12.
    if (i != s.size())
        return std::nullopt;
    return number;
}

template <class Real>
std::optional<Real> ToReal(const std::string& text)
{
    const std::optional<Number> number = ParseAny(text);
    if (!number)
        return std::nullopt;
    // The added zeros guarantee digits on both sides of the point: ".5" becomes "0.50e0" and "12"
    // becomes "12.0e0".
    std::string normal = (number->integral.empty() ? "0" : number->integral) + "." + number->fraction + "0e" +
                         std::to_string(number->exponent);
    Real value{};
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // Out-of-range values count as failures, so "1e400" gives no double rather than infinity.
    if (result.ec != std::errc() || result.ptr != normal.data() + normal.size())
        return std::nullopt;
    return number->negative ? -value : value;
}

std::string Commas(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

}  // namespace

// Accepts a fraction or exponent as long as the value is whole. Negative results are checked
// against min and the others against max, so the range is expected to span zero.
std::optional<int64_t> ConfigValue::ParseInteger(const std::string& text, int64_t min, int64_t max)
{
    const std::optional<Number> number = ParseAny(text);
    if (!number)
        return std::nullopt;
    // The point is folded into the exponent: "1.50e1" becomes digits "150" with exponent -1, and
    // dropping the last zero gives 15. "1.5" keeps exponent -1 and is refused.
    std::string digits = number->integral + number->fraction;
    int64_t exponent = number->exponent - static_cast<int64_t>(number->fraction.size());
    // For all zeros the search returns npos, and the min turns that into erasing the whole string;
    // the result is then 0 whatever the exponent.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty())
        return 0;
    // The first digit is nonzero by now, so this loop stops before the string runs empty.
    while (exponent < 0 && digits.back() == '0')
    {
        digits.pop_back();
        ++exponent;
    }
    // UINT64_MAX has 20 digits, so anything longer cannot fit. The test also bounds the zeros
    // appended next, which an exponent such as 100000 would otherwise make huge.
    if (exponent < 0 || static_cast<int64_t>(digits.size()) + exponent > 20)
        return std::nullopt;
    digits.append(static_cast<size_t>(exponent), '0');
    // Magnitude in unsigned 64 bits, then the range of the target type with its sign.
    uint64_t magnitude = 0;
    for (char c : digits)
    {
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, because unsigned overflow would wrap silently.
        if (magnitude > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (number->negative)
    {
        // Negating INT64_MIN directly would overflow, hence the detour through min + 1. For
        // INT32_MIN the limit comes out as 2147483648.
        if (magnitude > static_cast<uint64_t>(-(min + 1)) + 1)
            return std::nullopt;
        // Subtracting one before negating and one after reaches INT64_MIN without overflow; "-0"
        // gives 0.
        return magnitude == 0 ? 0 : -static_cast<int64_t>(magnitude - 1) - 1;
    }
    if (magnitude > static_cast<uint64_t>(max))
        return std::nullopt;
    return static_cast<int64_t>(magnitude);
}

std::optional<double> ConfigValue::ParseReal(const std::string& text)
{
    return ToReal<double>(text);
}

bool ConfigValue::BoolValue() const
{
    const std::string_view s = Trim(stringValue_);
    if (s.size() != 4)
        return false;
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true";
}

int32_t ConfigValue::IntValue() const
{
    // The range is applied before the cast, so "3000000000" gives 0 instead of a wrapped number.
    return static_cast<int32_t>(ParseInteger(stringValue_, INT32_MIN, INT32_MAX).value_or(0));
}

int64_t ConfigValue::LongValue() const
{
    return ParseInteger(stringValue_, INT64_MIN, INT64_MAX).value_or(0);
}

float ConfigValue::FloatValue() const
{
    if (stringValue_.empty())
        return 0.0f;
    // With commas as decimal points, a grouped number such as "1,234.5" turns into "1.234.5",
    // fails to parse and gives 0.
    return ToReal<float>(Commas(stringValue_)).value_or(0.0f);
}

double ConfigValue::DoubleValue() const
{
    if (stringValue_.empty())
        return 0.0;
    return ToReal<double>(Commas(stringValue_)).value_or(0.0);
}

std::vector<uint8_t> ConfigValue::BytesValue() const
{
    if (stringValue_.empty())
        return {};
    std::optional<std::vector<uint8_t>> bytes = engine::Base64::Decode(stringValue_);
    if (!bytes)
    {
        Tarvel::Logger().LogError("\"" + stringValue_ +
                                  " cannot be parsed to BytesArray, returning empty array");
        return {};
    }
    return std::move(*bytes);
}

std::optional<int64_t> ConfigValue::GetEnum(const engine::EnumInfo& type) const
{
    int64_t value = 0;
    if (!type.TryParse(stringValue_, value))
        return std::nullopt;
    return value;
}

}  // namespace tarvel
