// NativeConfigValue: one value of the remote-config client with the client's own conversions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vendors
{

struct NativeConfigValue
{
    std::string text;

    bool BooleanValue() const;                         // "true" or "1"
    double DoubleValue() const;                        // 0 for text that is no number
    std::int64_t LongValue() const;                    // 0 for text that is no whole number
    std::vector<std::uint8_t> ByteArrayValue() const;  // the text's bytes
    const std::string& StringValue() const { return text; }
};

}  // namespace vendors
