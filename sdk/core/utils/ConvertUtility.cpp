#include "sdk/core/utils/ConvertUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/base/FormatArg.h"
#include "engine/base/TextFormat.h"

namespace tarvel
{

namespace
{

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Half to even at `decimals` places, by scaling as the platform's decimal rounding does.
double RoundHalfToEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double power = kPowersOfTen[std::clamp(decimals, 0, 15)];
    if (std::fabs(value) >= 1e16)
        return value;  // no fractional digits left
    // nearbyint rounds ties to even in the default rounding mode, which nothing here changes.
    return std::nearbyint(value * power) / power;
}

std::string Pattern(int decimals)
{
    if (decimals < 1)
        return "0";
    return "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

}  // namespace

std::string ConvertUtility::ToStringInvariant(float value, int decimals, bool round)
{
    if (round)
        value = RoundToDecimal(value, decimals);
    return engine::TextFormat::FormatValue(engine::FormatArg(value), Pattern(decimals));
}

std::string ConvertUtility::ToStringInvariant(double value, int decimals, bool round)
{
    if (round)
        value = RoundHalfToEven(value, decimals);
    return engine::TextFormat::FormatValue(engine::FormatArg(value), Pattern(decimals));
}

float ConvertUtility::RoundToDecimal(float value, int decimals)
{
    return static_cast<float>(RoundHalfToEven(static_cast<double>(value), decimals));
}

float ConvertUtility::RoundToDecimal(double value, int decimals)
{
    return static_cast<float>(RoundHalfToEven(value, decimals));
}

}  // namespace tarvel
