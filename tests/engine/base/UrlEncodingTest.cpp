/*
 * Checks percent-encoding of UTF-8 text byte by byte, and the joining of encoded pairs into a
 * query.
 */
#include "engine/base/UrlEncoding.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

TEST(UrlEncodingTest, EscapesAllButUnreservedCharacters)
{
    EXPECT_EQ(UrlEncoding::EscapeDataString("AZaz09-_.~"), "AZaz09-_.~");
    // A space becomes %20, not a plus sign, and a real plus is escaped too.
    EXPECT_EQ(UrlEncoding::EscapeDataString("a b&c=d/e?f+g%"), "a%20b%26c%3Dd%2Fe%3Ff%2Bg%25");
    EXPECT_EQ(UrlEncoding::EscapeDataString("é→😀"), "%C3%A9%E2%86%92%F0%9F%98%80");
    EXPECT_EQ(UrlEncoding::EscapeDataString(""), "");
}

TEST(UrlEncodingTest, EncodesQueryPairsInOrder)
{
    // Names are escaped like values, and an empty value keeps its equals sign.
    EXPECT_EQ(UrlEncoding::EncodeQuery({{"z", "1 2"}, {"ключ", "&="}, {"empty", ""}}),
              "z=1%202&%D0%BA%D0%BB%D1%8E%D1%87=%26%3D&empty=");
    EXPECT_EQ(UrlEncoding::EncodeQuery({}), "");
}

}  // namespace
}  // namespace engine
