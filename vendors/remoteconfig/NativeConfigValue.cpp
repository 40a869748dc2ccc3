/*
 * Conversions parse the text anew on each call and fall back to false or zero instead of throwing.
 */
#include "vendors/remoteconfig/NativeConfigValue.h"

#include <charconv>

namespace vendors
{

bool NativeConfigValue::BooleanValue() const
{
    return text == "true" || text == "1";
}

double NativeConfigValue::DoubleValue() const
{
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "1.5" gives 1.5, but "1.5s" stops at the s and gives 0.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : 0.0;
}

std::int64_t NativeConfigValue::LongValue() const
{
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12.5" gives 0, and so does a number too large for 64 bits.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : 0;
}

std::vector<std::uint8_t> NativeConfigValue::ByteArrayValue() const
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace vendors
