/*
 * Converts numbers to and from text without consulting the locale. Integer parsing splits the text
 * into sign and unsigned magnitude, checks the 64-bit range, then narrows to 32 bits if asked;
 * both floating types share one template. Output and decimal rounding go through DecimalDigits. A
 * TryParse call that returns false leaves the caller's value untouched.
 */
#include "engine/base/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/base/DecimalDigits.h"

namespace engine
{

namespace
{

constexpr int kFloatGeneralDigits = 7;
constexpr int kDoubleGeneralDigits = 15;
// Significant digits taken from a double before rounding; the two constants above are passed to
// AppendGeneral instead.
constexpr int kDoubleFixedDigits = 15;

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Sign and magnitude of an integer text; false unless the whole text is [sign]digits.
bool ParseMagnitude(std::string_view text, bool& negative, std::uint64_t& magnitude)
{
    // Only one sign is taken off, so "+-5" stops at the digit test below.
    text = NumberText::TrimWhiteSpace(text);
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !IsDigit(text.front()))
    {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Fails on trailing text such as "12a" and on a magnitude beyond 64 bits.
    return error == std::errc() && end == text.data() + text.size();
}

template <typename T>
bool ParseFloating(std::string_view text, T& value)
{
    // The sign is handled here because from_chars does not accept a leading '+'.
    text = NumberText::TrimWhiteSpace(text);
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-'))
    {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and a second sign; a number starts with a digit or '.'.
    if (body.empty() || !(IsDigit(body.front()) || body.front() == '.'))
    {
        return false;
    }
    T parsed{};
    const char* last = body.data() + body.size();
    const auto [end, error] = std::from_chars(body.data(), last, parsed, std::chars_format::general);
    // Tested before the range error, so "1e400x" is refused as malformed; a lone "." also ends
    // here, since nothing is consumed.
    if (end != last)
    {
        return false;
    }
    if (error == std::errc::result_out_of_range)
    {
        // Out of range is either too large (fail) or too small (zero): a negative exponent or no integer
        // digits means too small.
        const std::size_t e = body.find_first_of("eE");
        // "1e-400" counts as tiny and becomes zero, while "1e400" does not and fails.
        const bool tiny = (e != std::string_view::npos && e + 1 < body.size() && body[e + 1] == '-') ||
                          body.front() == '.' || (body.size() > 1 && body[0] == '0' && body[1] == '.');
        if (!tiny)
        {
            return false;
        }
        parsed = T(0);
    }
    else if (error != std::errc())
    {
        return false;
    }
    // The sign is applied last, so "-1e-400" gives negative zero.
    value = negative ? -parsed : parsed;
    return true;
}

}  // namespace

// The result is a view into the caller's characters, valid only as long as they are; text of
// nothing but white space gives an empty view.
std::string_view NumberText::TrimWhiteSpace(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.front()))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back()))
    {
        text.remove_suffix(1);
    }
    return text;
}

void NumberText::AppendShortest(std::string& out, float value)
{
    if (DecimalDigits::AppendNonFinite(out, value))
    {
        return;
    }
    DecimalDigits::Shortest(value).AppendGeneral(out, kFloatGeneralDigits);
}

void NumberText::AppendShortest(std::string& out, double value)
{
    if (DecimalDigits::AppendNonFinite(out, value))
    {
        return;
    }
    DecimalDigits::Shortest(value).AppendGeneral(out, kDoubleGeneralDigits);
}

std::string NumberText::ToShortestString(float value)
{
    std::string text;
    AppendShortest(text, value);
    return text;
}

std::string NumberText::ToShortestString(double value)
{
    std::string text;
    AppendShortest(text, value);
    return text;
}

bool NumberText::TryParseInt32(std::string_view text, std::int32_t& value)
{
    // Parsing in 64 bits first lets "2147483648" be read exactly and then refused, while
    // "-2147483648" is accepted.
    std::int64_t wide = 0;
    if (!TryParseInt64(text, wide) || wide < std::numeric_limits<std::int32_t>::min() ||
        wide > std::numeric_limits<std::int32_t>::max())
    {
        return false;
    }
    value = static_cast<std::int32_t>(wide);
    return true;
}

bool NumberText::TryParseInt64(std::string_view text, std::int64_t& value)
{
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!ParseMagnitude(text, negative, magnitude))
    {
        return false;
    }
    constexpr std::uint64_t kMaxPositive =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The negative side reaches one further: 9223372036854775808 passes only with a minus sign.
    if (magnitude > kMaxPositive + (negative ? 1 : 0))
    {
        return false;
    }
    // Negates in unsigned arithmetic, because the magnitude of the lowest value has no positive
    // signed counterpart and negating it as signed would overflow.
    value = negative ? static_cast<std::int64_t>(std::uint64_t{0} - magnitude)
                     : static_cast<std::int64_t>(magnitude);
    return true;
}

// Zero also stands for malformed or out-of-range text, so callers that must tell these from "0"
// need TryParseInt64.
std::int64_t NumberText::ParseInt64OrZero(std::string_view text)
{
    std::int64_t value = 0;
    return TryParseInt64(text, value) ? value : 0;
}

bool NumberText::TryParseFloat(std::string_view text, float& value)
{
    return ParseFloating(text, value);
}

bool NumberText::TryParseDouble(std::string_view text, double& value)
{
    return ParseFloating(text, value);
}

double NumberText::RoundHalfAwayFromZero(double value, int digits)
{
    if (!std::isfinite(value))
    {
        return value;
    }
    // 1.005 is stored slightly below its written value; at 15 digits it is 1.00500000000000 again,
    // a true half that rounds up to 1.01 at two decimals.
    DecimalDigits decimal = DecimalDigits::FromDouble(value, kDoubleFixedDigits);
    decimal.RoundHalfAwayFromZero(digits);
    std::string text;
    decimal.AppendGeneral(text, kDoubleGeneralDigits);
    double rounded = 0.0;
    // Reading the decimal text back gives the double nearest to the rounded digits, with no binary
    // scaling error.
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

}  // namespace engine
