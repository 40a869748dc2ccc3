/*
 * Expands templates with "{index,alignment:format}" items, and single values, into text.
 * FormatInto() copies the literal runs and passes each item to AppendFormatted(), which chooses
 * the default text, a time-span pattern, a standard number format or a custom number pattern. A
 * helper that refuses its input returns failure with a fixed reason string, and only the public
 * methods log it. A failed template yields its own raw text in place of partial output, and a
 * failed single value its default text.
 */
#include "engine/base/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>
#include <type_traits>

#include "engine/base/DecimalDigits.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"

namespace engine
{

// Argument lists live on the stack of every label refresh and log call.
static_assert(std::is_trivially_copyable_v<FormatArg>);

namespace
{

// Doubles are taken to 15 significant digits before F, N and custom formats round them; floats use their
// shortest round-trip digits, so a float never shows digits it does not have (4.99f is 4.99, not 4.98999977).
constexpr int kDoubleFixedDigits = 15;
constexpr int kMaxPrecision = 99;
constexpr int kMaxIndex = 999999;
constexpr int kMaxAlignment = 100000;
// A tick is 100 nanoseconds, so the part below one second has at most seven decimal digits.
constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kTicksPerMinute = kTicksPerSecond * 60;
constexpr std::int64_t kTicksPerHour = kTicksPerMinute * 60;
constexpr std::int64_t kTicksPerDay = kTicksPerHour * 24;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsInteger(FormatArg::Kind kind)
{
    return kind == FormatArg::Kind::Int32 || kind == FormatArg::Kind::Int64 ||
           kind == FormatArg::Kind::UInt32 || kind == FormatArg::Kind::UInt64;
}

// Meant for Float and Double arguments; widening a float keeps NaN and infinity, which is what the
// non-finite test needs.
double AsDoubleValue(const FormatArg& arg)
{
    return arg.GetKind() == FormatArg::Kind::Float ? static_cast<double>(arg.AsFloat()) : arg.AsDouble();
}

// Expects a number: AppendFormatted() has dealt with texts, bools and time spans before this is
// reached, which leaves the signed integers for the default case.
DecimalDigits ToDigits(const FormatArg& arg)
{
    switch (arg.GetKind())
    {
        case FormatArg::Kind::UInt32:
        case FormatArg::Kind::UInt64:
            return DecimalDigits::FromInteger(arg.AsUInt64(), false);
        case FormatArg::Kind::Float:
            return DecimalDigits::Shortest(arg.AsFloat());
        case FormatArg::Kind::Double:
            return DecimalDigits::FromDouble(arg.AsDouble(), kDoubleFixedDigits);
        default:
            return DecimalDigits::FromInt64(arg.AsInt64());
    }
}

template <typename T>
void AppendInteger(std::string& out, T value)
{
    // The longest 64-bit value takes 20 characters, sign included, so to_chars cannot run out of
    // room and its error can be ignored.
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    out.append(buffer, end);
}

// The width is a minimum and never cuts digits: 7 at width 2 gives "07", 123 stays "123". The
// zeros go in front of the whole text, sign included, so callers pass values that are not
// negative.
void AppendZeroPadded(std::string& out, std::int64_t value, int width)
{
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    const int length = static_cast<int>(end - buffer);
    if (length < width)
    {
        out.append(static_cast<std::size_t>(width - length), '0');
    }
    out.append(buffer, end);
}

void AppendDefault(std::string& out, const FormatArg& arg)
{
    switch (arg.GetKind())
    {
        case FormatArg::Kind::Int32:
        case FormatArg::Kind::Int64:
            AppendInteger(out, arg.AsInt64());
            break;
        case FormatArg::Kind::UInt32:
        case FormatArg::Kind::UInt64:
            AppendInteger(out, arg.AsUInt64());
            break;
        case FormatArg::Kind::Float:
            NumberText::AppendShortest(out, arg.AsFloat());
            break;
        case FormatArg::Kind::Double:
            NumberText::AppendShortest(out, arg.AsDouble());
            break;
        case FormatArg::Kind::Bool:
            out += arg.AsBool() ? "True" : "False";
            break;
        case FormatArg::Kind::Text:
            out += arg.AsText();
            break;
        case FormatArg::Kind::TimeSpan:
        {
            // [-][d.]hh:mm:ss[.fffffff]
            const std::int64_t ticks = arg.AsInt64();
            // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose
            // positive counterpart does not fit in a signed integer.
            const std::uint64_t magnitude = ticks < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(ticks)
                                                      : static_cast<std::uint64_t>(ticks);
            if (ticks < 0)
            {
                out += '-';
            }
            // Days and the fraction appear only when they are not zero, while hours, minutes and
            // seconds always take two digits: 90 seconds gives "00:01:30", and one day, 2 h, 3 min
            // and 4.5 s gives "1.02:03:04.5000000".
            const std::uint64_t days = magnitude / kTicksPerDay;
            if (days > 0)
            {
                AppendInteger(out, days);
                out += '.';
            }
            AppendZeroPadded(out, static_cast<std::int64_t>(magnitude / kTicksPerHour % 24), 2);
            out += ':';
            AppendZeroPadded(out, static_cast<std::int64_t>(magnitude / kTicksPerMinute % 60), 2);
            out += ':';
            AppendZeroPadded(out, static_cast<std::int64_t>(magnitude / kTicksPerSecond % 60), 2);
            const std::uint64_t fraction = magnitude % kTicksPerSecond;
            if (fraction != 0)
            {
                out += '.';
                AppendZeroPadded(out, static_cast<std::int64_t>(fraction), 7);
            }
            break;
        }
    }
}

// Time-span custom formats: d, hh, mm, ss, f... with literals escaped by '\' or quoted; others are errors.
bool AppendTimeSpanCustom(std::string& out, std::int64_t ticks, std::string_view specifier,
                          const char*& error)
{
    // The pattern is applied to the magnitude and no sign is written, so minus 90 seconds under
    // mm\:ss gives "01:30".
    const std::uint64_t magnitude =
        ticks < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    std::size_t i = 0;
    while (i < specifier.size())
    {
        const char c = specifier[i];
        // A run of one letter is a single field and its length is the minimum width. The escape,
        // quote and '%' cases ignore the run and advance by what they consume.
        std::size_t run = 1;
        while (i + run < specifier.size() && specifier[i + run] == c)
        {
            ++run;
        }
        switch (c)
        {
            case 'd':
                if (run > 8)
                {
                    error = "too many 'd' in a time-span format";
                    return false;
                }
                // Days are the whole count, not a remainder, so they can be wider than the run.
                AppendZeroPadded(out, static_cast<std::int64_t>(magnitude / kTicksPerDay),
                                 static_cast<int>(run));
                i += run;
                break;
            case 'h':
            case 'm':
            case 's':
            {
                if (run > 2)
                {
                    error = "too many repeated letters in a time-span format";
                    return false;
                }
                const std::uint64_t value = c == 'h'   ? magnitude / kTicksPerHour % 24
                                            : c == 'm' ? magnitude / kTicksPerMinute % 60
                                                       : magnitude / kTicksPerSecond % 60;
                AppendZeroPadded(out, static_cast<std::int64_t>(value), static_cast<int>(run));
                i += run;
                break;
            }
            case 'f':
            {
                if (run > 7)
                {
                    error = "too many 'f' in a time-span format";
                    return false;
                }
                std::int64_t fraction = static_cast<std::int64_t>(magnitude % kTicksPerSecond);
                // Drops the digits beyond the run by truncation: a fraction of 5678901 ticks under
                // "ff" is divided five times and gives 56. Padding then restores leading zeros, so
                // 0.05 s under "ff" reads "05".
                for (std::size_t k = run; k < 7; ++k)
                {
                    fraction /= 10;
                }
                AppendZeroPadded(out, fraction, static_cast<int>(run));
                i += run;
                break;
            }
            case '\\':
                if (i + 1 >= specifier.size())
                {
                    error = "a time-span format ends with '\\'";
                    return false;
                }
                out += specifier[i + 1];
                i += 2;
                break;
            case '\'':
            case '"':
            {
                // Only the same quote character closes the literal. A backslash inside it is
                // ordinary text.
                const std::size_t close = specifier.find(c, i + 1);
                if (close == std::string_view::npos)
                {
                    error = "unterminated quote in a time-span format";
                    return false;
                }
                out.append(specifier.substr(i + 1, close - i - 1));
                i = close + 1;
                break;
            }
            case '%':
                // '%' prints nothing, so "%h" gives the same text as "h".
                ++i;
                break;
            default:
                error = "a time-span format needs its literal characters escaped";
                return false;
        }
    }
    return true;
}

// Custom numeric formats: '0' (digit or zero), '#' (digit if any), '.', ',' (grouping, or /1000 before the
// point), '%' (x100), quoted or '\'-escaped literals; other characters are copied. Sections and exponents
// are refused rather than printed wrongly.
bool AppendCustomNumber(std::string& out, const FormatArg& arg, std::string_view specifier,
                        const char*& error)
{
    // The pattern is walked twice: this pass validates it and gathers the counts needed before any
    // digit can be placed, and the second one prints. The two zero positions are placeholder
    // indexes, with -1 for none. "#,##0.0#" gives intPlaceholders 4, firstIntZero 3,
    // fracPlaceholders 2, lastFracZero 0 and grouping on.
    int intPlaceholders = 0;
    int firstIntZero = -1;
    int fracPlaceholders = 0;
    int lastFracZero = -1;
    bool seenPoint = false;
    bool grouping = false;
    int scaling = 0;
    int pendingCommas = 0;
    int percent = 0;
    for (std::size_t i = 0; i < specifier.size(); ++i)
    {
        const char c = specifier[i];
        if (c == '0' || c == '#')
        {
            if (seenPoint)
            {
                if (c == '0')
                {
                    lastFracZero = fracPlaceholders;
                }
                ++fracPlaceholders;
            }
            else
            {
                // A comma's meaning depends on what follows it. With integer placeholders on both
                // sides it turns grouping on; one still pending at the point or at the end divides
                // by 1000; one ahead of the first placeholder has no effect.
                if (pendingCommas > 0 && intPlaceholders > 0)
                {
                    grouping = true;
                }
                pendingCommas = 0;
                if (c == '0' && firstIntZero < 0)
                {
                    firstIntZero = intPlaceholders;
                }
                ++intPlaceholders;
            }
        }
        else if (c == '.' && !seenPoint)
        {
            seenPoint = true;
            scaling += pendingCommas;
            pendingCommas = 0;
        }
        else if (c == ',' && !seenPoint)
        {
            ++pendingCommas;
        }
        else if (c == '%')
        {
            ++percent;
        }
        else if (c == ';')
        {
            error = "number format sections (';') are not supported";
            return false;
        }
        else if ((c == 'E' || c == 'e') && i + 1 < specifier.size() &&
                 (specifier[i + 1] == '+' || specifier[i + 1] == '-' || specifier[i + 1] == '0'))
        {
            // An 'E' not followed by '+', '-' or '0' does not get here and is copied as a literal.
            error = "exponent patterns are not supported";
            return false;
        }
        else if (c == '\\')
        {
            if (i + 1 >= specifier.size())
            {
                error = "a number format ends with '\\'";
                return false;
            }
            // Steps over the escaped character so that "\0" is not counted as a placeholder.
            ++i;
        }
        else if (c == '\'' || c == '"')
        {
            const std::size_t close = specifier.find(c, i + 1);
            if (close == std::string_view::npos)
            {
                error = "unterminated quote in a number format";
                return false;
            }
            i = close;
        }
    }
    // Without a point, trailing commas are still pending here: "0,," divides by a million.
    if (!seenPoint)
    {
        scaling += pendingCommas;
    }

    DecimalDigits value = ToDigits(arg);
    // Scaling must come before rounding, because the placeholders describe the scaled number:
    // 0.256 under "0%" becomes 25.6 and then "26%", and 1234567 under "0,.0" becomes 1234.567 and
    // then "1234.6".
    value.ScaleByPowerOfTen(2 * percent - 3 * scaling);
    value.RoundHalfAwayFromZero(fracPlaceholders);

    // Each integer placeholder from the leftmost '0' onwards forces a digit: "#00" needs at least
    // two, so 7 gives "07". With no '0' the minimum is none, and 0.5 under "#.##" gives ".5".
    const int minIntDigits = firstIntZero < 0 ? 0 : intPlaceholders - firstIntZero;
    const int valueIntDigits = value.PointPosition() > 0 ? value.PointPosition() : 0;
    const int intDigits = valueIntDigits > minIntDigits ? valueIntDigits : minIntDigits;
    int fracDigits = fracPlaceholders;
    // Trailing zeros go only as far back as the last '0' placeholder: under "0.0##", 1.5 keeps one
    // decimal and 2 still prints "2.0".
    while (fracDigits > lastFracZero + 1 && value.Digit(value.PointPosition() + fracDigits - 1) == '0')
    {
        --fracDigits;
    }

    // Tested after rounding, so -0.001 under "0.00" prints "0.00" without a sign. The sign comes
    // before any literal at the start of the pattern.
    if (value.IsNegative() && !value.IsZero())
    {
        out += '-';
    }
    // Digit k of the integer part counted from the left, k < intDigits; leading positions pad with zeros.
    auto intDigit = [&](int k)
    {
        return value.Digit(valueIntDigits - intDigits + k);
    };
    // A comma follows a digit when the number of integer digits still to come is a multiple of
    // three, whatever the comma's place in the pattern: 1234567 gets commas after the 1 and the 4.
    auto appendIntDigit = [&](int k)
    {
        out += intDigit(k);
        const int fromRight = intDigits - 1 - k;
        if (grouping && fromRight > 0 && fromRight % 3 == 0)
        {
            out += ',';
        }
    };

    // The printing pass must read the pattern by the same rules as the counting pass. It relies on
    // that pass having refused a trailing backslash and an unclosed quote, so it reads past the
    // one and searches for the other without checks.
    int intSeen = 0;
    int fracSeen = 0;
    seenPoint = false;
    for (std::size_t i = 0; i < specifier.size(); ++i)
    {
        const char c = specifier[i];
        if (c == '0' || c == '#')
        {
            if (seenPoint)
            {
                // Placeholders past fracDigits stand for trimmed zeros and print nothing.
                if (fracSeen < fracDigits)
                {
                    out += value.Digit(value.PointPosition() + fracSeen);
                }
                ++fracSeen;
                continue;
            }
            // The first placeholder takes every digit beyond the placeholders' count.
            const int fromRight = intPlaceholders - 1 - intSeen;
            // For 12345 under "#0" the first placeholder has one to its right, so the loop prints
            // 1, 2 and 3, the line after it prints 4, and the second placeholder prints 5.
            if (intSeen == 0)
            {
                for (int k = 0; k < intDigits - fromRight - 1; ++k)
                {
                    appendIntDigit(k);
                }
            }
            // Placeholders further left than the number reaches stay silent: 7 under "###" prints
            // only at the third.
            if (fromRight < intDigits)
            {
                appendIntDigit(intDigits - 1 - fromRight);
            }
            ++intSeen;
        }
        else if (c == '.' && !seenPoint)
        {
            seenPoint = true;
            if (intPlaceholders == 0)
            {
                // No placeholder before the point: the integer digits still show.
                for (int k = 0; k < intDigits; ++k)
                {
                    appendIntDigit(k);
                }
            }
            // The point is dropped with the last decimal, so 5 under "0.##" is "5", not "5.".
            if (fracDigits > 0)
            {
                out += '.';
            }
        }
        else if (c == ',' && !seenPoint)
        {
            // Grouping and scaling commas print nothing themselves.
        }
        else if (c == '\\')
        {
            out += specifier[++i];
        }
        else if (c == '\'' || c == '"')
        {
            const std::size_t close = specifier.find(c, i + 1);
            out.append(specifier.substr(i + 1, close - i - 1));
            i = close;
        }
        else
        {
            // '%' also ends here: its factor went into the scaling, and the sign itself prints
            // where the pattern has it.
            out += c;
        }
    }
    return true;
}

// Appends one argument with its format specifier; false with a reason when they do not fit together.
bool AppendFormatted(std::string& out, const FormatArg& arg, std::string_view specifier, const char*& error)
{
    const FormatArg::Kind kind = arg.GetKind();
    if (specifier.empty() || kind == FormatArg::Kind::Text || kind == FormatArg::Kind::Bool)
    {
        // Texts and bools have no formats of their own and ignore the specifier.
        AppendDefault(out, arg);
        return true;
    }
    if (kind == FormatArg::Kind::TimeSpan)
    {
        if (specifier == "c" || specifier == "t" || specifier == "T")
        {
            AppendDefault(out, arg);
            return true;
        }
        return AppendTimeSpanCustom(out, arg.AsInt64(), specifier, error);
    }

    // Must come before the specifier is examined, since NaN and infinity have no digits for
    // ToDigits() to give. As a result such a value is accepted with any specifier, even one that
    // is refused for a finite number.
    if (!IsInteger(kind) && DecimalDigits::AppendNonFinite(out, AsDoubleValue(arg)))
    {
        return true;
    }
    // A letter and digits only is a standard format ("F1", "N0", "D3"); anything else is a custom pattern.
    bool standard = IsLetter(specifier[0]);
    for (std::size_t k = 1; k < specifier.size() && standard; ++k)
    {
        standard = IsDigit(specifier[k]);
    }
    if (!standard)
    {
        return AppendCustomNumber(out, arg, specifier, error);
    }
    const char letter = static_cast<char>(specifier[0] & ~0x20);  // upper case
    // -1 means that no precision was given, which is not the same as an explicit 0: "F" prints two
    // decimals, "F0" none.
    int precision = -1;
    if (specifier.size() > 1)
    {
        const auto [end, parseError] =
            std::from_chars(specifier.data() + 1, specifier.data() + specifier.size(), precision);
        (void)end;
        // When the digits overflow an int, from_chars leaves precision at -1. Without the error
        // test, such a specifier would pass as one with no precision.
        if (parseError != std::errc() || precision > kMaxPrecision)
        {
            error = "precision too large";
            return false;
        }
    }
    switch (letter)
    {
        case 'F':
        case 'N':
        {
            const int decimals = precision < 0 ? 2 : precision;
            DecimalDigits value = ToDigits(arg);
            // F and N share the rounding and differ only in the last flag passed to AppendFixed().
            value.RoundHalfAwayFromZero(decimals);
            value.AppendFixed(out, decimals, letter == 'N');
            return true;
        }
        case 'D':
        {
            if (!IsInteger(kind))
            {
                error = "format D needs an integer";
                return false;
            }
            const DecimalDigits value = ToDigits(arg);
            if (value.IsNegative() && !value.IsZero())
            {
                out += '-';
            }
            // PointPosition() serves as the count of integer digits. The sign is already out, so
            // the padding falls between it and the digits: -42 under "D5" gives "-00042".
            const int length = value.PointPosition();
            for (int i = length; i < precision; ++i)
            {
                out += '0';
            }
            for (int i = 0; i < length; ++i)
            {
                out += value.Digit(i);
            }
            // Zero has no digits of its own here. Under "D3" the padding has already written
            // "000", so the single '0' is added only when no padding was asked for.
            if (length == 0 && precision <= 0)
            {
                out += '0';
            }
            return true;
        }
        case 'G':
        case 'R':
            // Without a precision, G and R give the same text as an item with no specifier.
            if (precision >= 0)
            {
                error = "only G and R without precision are supported";
                return false;
            }
            AppendDefault(out, arg);
            return true;
        default:
            error = "unknown standard number format";
            return false;
    }
}

// Counts the bytes that start a UTF-8 sequence by skipping continuation bytes (10xxxxxx), so a
// two-byte letter takes one column when an item is aligned.
std::size_t CodePointCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
    {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
        {
            ++count;
        }
    }
    return count;
}

void ReportError(std::string_view format, const char* reason)
{
    // The faulty template is passed as an argument, never as the template of the log call, so its
    // braces are not parsed again.
    Log::Error("Text format error in \"{0}\": {1}", format, std::string_view(reason));
}

// Formats into out; on a malformed format, out gets the raw text and the reason comes back.
const char* FormatInto(std::string& out, std::string_view format, std::span<const FormatArg> args)
{
    // out may already hold the caller's text, so a failure rolls back to this point and not to
    // empty. Neither format nor a text argument may view out's own buffer, since appending can
    // reallocate it.
    const std::size_t start = out.size();
    const char* error = nullptr;
    const std::size_t size = format.size();
    std::size_t i = 0;
    while (i < size)
    {
        // Copy the literal run up to the next brace in one piece.
        std::size_t next = i;
        while (next < size && format[next] != '{' && format[next] != '}')
        {
            ++next;
        }
        out.append(format.data() + i, next - i);
        i = next;
        if (i >= size)
        {
            break;
        }
        if (format[i] == '}')
        {
            // An item ends at its first '}', so in "{0}}}" the remaining pair is read here and
            // prints one brace after the value.
            if (i + 1 < size && format[i + 1] == '}')
            {
                out += '}';
                i += 2;
                continue;
            }
            error = "'}' without '{' (write \"}}\" for a brace)";
            break;
        }
        if (i + 1 < size && format[i + 1] == '{')
        {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        // {index[,alignment][:format]}
        int index = 0;
        const std::size_t indexStart = i;
        // Testing the limit before each digit stops the loop soon after it is passed: the largest
        // possible result is 9999999, so index cannot overflow however many digits follow. The
        // alignment loop below is bounded in the same way.
        while (i < size && IsDigit(format[i]) && index <= kMaxIndex)
        {
            index = index * 10 + (format[i] - '0');
            ++i;
        }
        // Catches "{}", a name in place of a number, and a space before the index. Spaces are
        // accepted only after the index and around the alignment.
        if (i == indexStart || index > kMaxIndex)
        {
            error = "a format item needs an argument index";
            break;
        }
        while (i < size && format[i] == ' ')
        {
            ++i;
        }
        int alignment = 0;
        if (i < size && format[i] == ',')
        {
            ++i;
            while (i < size && format[i] == ' ')
            {
                ++i;
            }
            bool left = false;
            if (i < size && format[i] == '-')
            {
                left = true;
                ++i;
            }
            const std::size_t widthStart = i;
            while (i < size && IsDigit(format[i]) && alignment <= kMaxAlignment)
            {
                alignment = alignment * 10 + (format[i] - '0');
                ++i;
            }
            if (i == widthStart || alignment > kMaxAlignment)
            {
                error = "bad alignment";
                break;
            }
            while (i < size && format[i] == ' ')
            {
                ++i;
            }
            if (left)
            {
                alignment = -alignment;
            }
        }
        std::string_view specifier;
        if (i < size && format[i] == ':')
        {
            const std::size_t specifierStart = ++i;
            // The specifier runs to the next brace of either kind, even inside quotes, so a custom
            // pattern cannot contain braces. Stopping at '{' makes the check below report the item
            // as unclosed.
            while (i < size && format[i] != '}' && format[i] != '{')
            {
                ++i;
            }
            specifier = format.substr(specifierStart, i - specifierStart);
        }
        if (i >= size || format[i] != '}')
        {
            error = "unclosed format item";
            break;
        }
        ++i;
        if (static_cast<std::size_t>(index) >= args.size())
        {
            error = "argument index out of range";
            break;
        }
        // Remembers where the item begins, because its width is known only once it has been
        // written. Padding for right alignment is then inserted at this position.
        const std::size_t itemStart = out.size();
        if (!AppendFormatted(out, args[static_cast<std::size_t>(index)], specifier, error))
        {
            break;
        }
        if (alignment != 0)
        {
            // The width is a minimum, so longer text is never cut: "42" at alignment 6 gets four
            // spaces in front, at -6 four behind.
            const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
            const std::size_t length = CodePointCount(std::string_view(out).substr(itemStart));
            if (length < width)
            {
                if (alignment > 0)
                {
                    out.insert(itemStart, width - length, ' ');
                }
                else
                {
                    out.append(width - length, ' ');
                }
            }
        }
    }
    if (error != nullptr)
    {
        // Removes whatever earlier items and literals wrote in this call, so that the raw template
        // appears whole and not after half a result.
        out.resize(start);
        out.append(format);
    }
    return error;
}

}  // namespace

// Appends to out and keeps what it held. On false, out has still grown, by the raw template, so a
// caller that wants nothing shown must check the result.
bool TextFormat::FormatTo(std::string& out, std::string_view format, std::span<const FormatArg> args)
{
    const char* error = FormatInto(out, format, args);
    if (error != nullptr)
    {
        ReportError(format, error);
    }
    return error == nullptr;
}

std::string TextFormat::Format(std::string_view format, std::span<const FormatArg> args)
{
    // Built in a per-thread scratch buffer so that the result is allocated once, at its final size (or
    // not at all when it fits the small-string buffer).
    thread_local std::string scratch;
    scratch.clear();
    const char* error = FormatInto(scratch, format, args);
    std::string result(scratch);
    // clear() keeps the capacity, so a large buffer has to be replaced to give its memory back.
    if (scratch.capacity() > 65536)
    {
        scratch = std::string();  // do not keep one huge text alive per thread
    }
    if (error != nullptr)
    {
        ReportError(format, error);  // may format again on this thread: scratch is free by now
    }
    return result;
}

// Formats one value without a template. A specifier that does not fit is logged and the default
// text returned instead, so 1.5 with "D2" gives "1.5".
std::string TextFormat::FormatValue(const FormatArg& value, std::string_view specifier)
{
    std::string out;
    const char* error = nullptr;
    if (!AppendFormatted(out, value, specifier, error))
    {
        ReportError(specifier, error);
        // A time-span pattern can fail after writing some fields: "hh:mm" prints the hours before
        // the unescaped ':' is refused.
        out.clear();
        AppendDefault(out, value);
    }
    return out;
}

}  // namespace engine
