/*
 * Turns integers and floating-point values into decimal digits plus a point position, and writes
 * them as fixed, grouped or general text. The factories fill the digits through std::to_chars; a
 * caller may then scale or round them before appending to a string. Between calls the digits have
 * no leading or trailing zeros, and zero is an empty string with point 0, which the sign and zero
 * checks rely on. The negative flag can outlive a value that rounds to zero, so the append methods
 * look at the count before writing a minus.
 */
#include "engine/base/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine
{

DecimalDigits DecimalDigits::FromInteger(std::uint64_t magnitude, bool negative)
{
    DecimalDigits result;
    result.negative = negative;
    if (magnitude == 0)
    {
        return result;
    }
    const auto [end, error] = std::to_chars(result.digits, result.digits + kMaxDigits, magnitude);
    (void)error;
    // An integer's point sits right after its last digit. 1200 gives the digits 1200 with point 4,
    // and trimming leaves 12 with point 4, the same value.
    result.count = static_cast<int>(end - result.digits);
    result.point = result.count;
    result.TrimTrailingZeros();
    return result;
}

DecimalDigits DecimalDigits::FromInt64(std::int64_t value)
{
    // Negating in unsigned arithmetic keeps the smallest int64 exact.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FromInteger(magnitude, value < 0);
}

DecimalDigits DecimalDigits::FromDouble(double value, int significant)
{
    char buffer[64];
    // Scientific precision counts the digits after the point, and one digit stands before it,
    // hence the minus one.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1);
    (void)error;
    DecimalDigits result;
    result.ReadScientific(buffer, end);
    return result;
}

DecimalDigits DecimalDigits::Shortest(double value)
{
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    (void)error;
    DecimalDigits result;
    result.ReadScientific(buffer, end);
    return result;
}

DecimalDigits DecimalDigits::Shortest(float value)
{
    char buffer[64];
    // Stays in float on purpose: 0.1f gives the single digit 1, while widening it to double first
    // would give 0.10000000149011612.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    (void)error;
    DecimalDigits result;
    result.ReadScientific(buffer, end);
    return result;
}

// Reads "-d.ddde+XX" as written by to_chars.
void DecimalDigits::ReadScientific(const char* first, const char* last)
{
    const char* p = first;
    negative = false;
    if (p != last && *p == '-')
    {
        negative = true;
        ++p;
    }
    count = 0;
    while (p != last && *p != 'e')
    {
        if (*p != '.' && count < kMaxDigits)
        {
            digits[count++] = *p;
        }
        ++p;
    }
    int exponent = 0;
    if (p != last)
    {
        ++p;  // 'e'
        // std::from_chars accepts a minus but not a plus, so the plus is skipped by hand.
        if (p != last && *p == '+')
        {
            ++p;
        }
        std::from_chars(p, last, exponent);
    }
    // Moves the point from after the first digit to before it: 1.5e+20 becomes 0.15 x 10^21, so
    // point is 21.
    point = exponent + 1;
    // Leading zeros only occur for a zero value.
    int leading = 0;
    while (leading < count && digits[leading] == '0')
    {
        ++leading;
    }
    if (leading == count)
    {
        count = 0;
        point = 0;
        return;
    }
    TrimTrailingZeros();
}

void DecimalDigits::TrimTrailingZeros()
{
    while (count > 0 && digits[count - 1] == '0')
    {
        --count;
    }
    if (count == 0)
    {
        point = 0;
    }
}

void DecimalDigits::RoundHalfAwayFromZero(int decimals)
{
    // Number of leading digits that survive. 12.345 has point 2, so two decimals keep 4 digits,
    // and the fifth, a 5, rounds the result up to 12.35.
    const int keep = point + decimals;
    if (keep >= count)
    {
        return;
    }
    // The value is below a tenth of the last kept place, so it cannot reach half of it: 0.004 to
    // one decimal is zero. When keep is exactly 0 the first digit still decides, and 0.7 to no
    // decimals becomes 1 through the carry below.
    if (keep < 0)
    {
        count = 0;
        point = 0;
        return;
    }
    const bool up = digits[keep] >= '5';
    count = keep;
    if (up)
    {
        int i = count - 1;
        while (i >= 0 && digits[i] == '9')
        {
            --i;
        }
        if (i < 0)
        {
            // 9.99 -> 10: a single digit one place higher.
            digits[0] = '1';
            count = 1;
            ++point;
            return;
        }
        ++digits[i];
        // Nines passed by the carry turn into zeros and are dropped at once: 1.299 to two decimals
        // goes from 129 to 13, which reads 1.3.
        count = i + 1;
    }
    TrimTrailingZeros();
}

void DecimalDigits::ScaleByPowerOfTen(int power)
{
    // Zero keeps point 0 whatever the power.
    if (count > 0)
    {
        point += power;
    }
}

void DecimalDigits::AppendFixed(std::string& out, int decimals, bool grouping) const
{
    // Sized first and written in place: this runs for nearly every label.
    const bool sign = negative && count > 0;
    // The length must match what is written below exactly. 1234.5 with two decimals and grouping
    // takes 4 digits, 1 comma and 3 for the fraction: 8 characters for 1,234.50.
    const int intLength = point > 0 ? point : 1;
    const int separators = grouping ? (intLength - 1) / 3 : 0;
    const int length = (sign ? 1 : 0) + intLength + separators + (decimals > 0 ? decimals + 1 : 0);
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(length));
    char* p = out.data() + start;
    if (sign)
    {
        *p++ = '-';
    }
    if (point <= 0)
    {
        *p++ = '0';
    }
    else
    {
        for (int i = 0; i < point; ++i)
        {
            *p++ = Digit(i);
            const int remaining = point - 1 - i;
            if (grouping && remaining > 0 && remaining % 3 == 0)
            {
                *p++ = ',';
            }
        }
    }
    if (decimals > 0)
    {
        *p++ = '.';
        // Digit returns '0' outside the stored digits, which supplies both paddings: 0.05 has
        // point -1, so index -1 gives the 0 and index 0 the 5.
        for (int i = 0; i < decimals; ++i)
        {
            *p++ = Digit(point + i);
        }
    }
}

void DecimalDigits::AppendGeneral(std::string& out, int threshold) const
{
    if (count == 0)
    {
        out += '0';
        return;
    }
    if (negative)
    {
        out += '-';
    }
    // A number whose own digits reach the point stays plain even past the threshold: 123456789
    // with threshold 7 has limit 9. At the small end 0.0001 (point -3) is plain and 0.00001 (point
    // -4) becomes 1E-05.
    const int limit = count > threshold ? count : threshold;
    if (point > limit || point < -3)
    {
        out += digits[0];
        if (count > 1)
        {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        const int exponent = point - 1;
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
        {
            out += '0';
        }
        char buffer[8];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
        (void)error;
        out.append(buffer, end);
        return;
    }
    if (point <= 0)
    {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out.append(digits, static_cast<std::size_t>(count));
        return;
    }
    for (int i = 0; i < point; ++i)
    {
        out += Digit(i);
    }
    if (count > point)
    {
        out += '.';
        out.append(digits + point, static_cast<std::size_t>(count - point));
    }
}

bool DecimalDigits::AppendNonFinite(std::string& out, double value)
{
    if (std::isnan(value))
    {
        out += "NaN";
        return true;
    }
    if (std::isinf(value))
    {
        out += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    return false;
}

}  // namespace engine
