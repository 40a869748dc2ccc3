/*
 * Checks Base64 both ways against fixed pairs, then a round trip over all byte values, then texts
 * that decoding must refuse.
 */
#include "engine/base/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine
{
namespace
{

TEST(Base64Test, EncodesAndDecodesWithPadding)
{
    // Lengths from zero to six bytes meet each padding twice. The last pair has an explicit length
    // because it contains a zero byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFF\xFE\x00?", 4), "//4APw=="},
    };
    for (const auto& [plain, encoded] : cases)
    {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::DecodeToString(encoded), plain) << encoded;
    }
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i)
    {
        all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    EXPECT_EQ(Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64Test, DecodeIgnoresWhiteSpaceAndRejectsBadInput)
{
    EXPECT_EQ(Base64::DecodeToString(" Zm9v\r\nYmFy\t"), "foobar");
    EXPECT_EQ(Base64::DecodeToString("Zm9v\nYg =="), "foob");
    // These cover missing or misplaced padding, data after padding, characters outside the
    // alphabet and a lone leftover character.
    for (const char* bad : {"Zg", "Zg=", "Z===", "====", "Zm9v!", "Zg==Zg==", "=Zg=", "Zm9-", "Zm9vY"})
    {
        EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace engine
