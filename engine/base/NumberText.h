// Culture-independent number text: shortest round-trip output and strict parsing ('.' separator, no locale).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{

class NumberText
{
public:
    // Shortest text that reads back as the same value: 4.99f -> "4.99", 1000.0f -> "1000", 1e-5f -> "1E-05".
    // Plain notation unless the decimal exponent is below -4 or the integer part needs more digits than
    // max(7 for float / 15 for double, digits of the value); then "1E+15" style. -0 gives "0".
    static std::string ToShortestString(float value);
    static std::string ToShortestString(double value);
    static void AppendShortest(std::string& out, float value);
    static void AppendShortest(std::string& out, double value);

    // Optional surrounding white space, optional '+' or '-', decimal digits only, range-checked.
    static bool TryParseInt32(std::string_view text, std::int32_t& value);
    static bool TryParseInt64(std::string_view text, std::int64_t& value);
    static std::int64_t ParseInt64OrZero(std::string_view text);

    // Optional surrounding white space and sign, '.' separator, optional exponent ("1.5e3");
    // no infinities or NaN. Overflow fails; underflow gives zero.
    static bool TryParseFloat(std::string_view text, float& value);
    static bool TryParseDouble(std::string_view text, double& value);

    // The double taken to 15 significant digits, then rounded to `digits` decimals with halves away
    // from zero: (250.5, 0) -> 251, (1.005, 2) -> 1.01. The same digits the F formats show.
    static double RoundHalfAwayFromZero(double value, int digits);

    static std::string_view TrimWhiteSpace(std::string_view text);
};

}  // namespace engine
