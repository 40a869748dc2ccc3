// The consent string decoder: fields of the core segment, purpose consents, and malformed input.
#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/firebase/TcfConsentString.h"
#include "tests/sdk/firebase/TcfCoreStringBuilder.h"

namespace
{

using firebasetest::TcfCoreStringBuilder;
using tarvel::TcfConsentString;

// Checks the consent string decoder by building strings from known fields and comparing what comes
// back. Valid strings must return the fields and purpose consents that were written, and malformed
// ones must throw std::invalid_argument instead of giving partial results.
TEST(TcfConsentStringTest, ReadsTheCoreSegmentFields)
{
    TcfCoreStringBuilder builder;
    // 300 does not fit in one six-bit character: it is split as 4 and 44, since 4 * 64 + 44 = 300.
    builder.cmpId = 300;
    builder.language = "FR";
    builder.country = "IT";
    const std::string text = builder.Build();
    EXPECT_EQ(text.front(), 'C');  // every version 2 string starts so
    const TcfConsentString decoded =
        TcfConsentString::Decode(text + ".YAAAAAAAAAAA");  // other segments ignored
    EXPECT_EQ(decoded.Version, 2);
    // This value needs more than 32 bits, so the decoder must keep the full 36-bit field.
    EXPECT_EQ(decoded.Created, 15'000'000'000);
    EXPECT_EQ(decoded.CmpId, 300);
    EXPECT_EQ(decoded.ConsentLanguage, "FR");
    EXPECT_EQ(decoded.VendorListVersion, 48);
    EXPECT_TRUE(decoded.IsServiceSpecific);
    EXPECT_EQ(decoded.PublisherCountryCode, "IT");
}

TEST(TcfConsentStringTest, PurposeConsents)
{
    struct Case
    {
        std::vector<int> consented;
        bool purposeOne, purposeTwo, purposeTwentyFour;
    };
    for (const Case& c :
         {Case{{1, 2}, true, true, false}, Case{{2, 24}, false, true, true}, Case{{}, false, false, false}})
    {
        TcfCoreStringBuilder builder;
        builder.consentedPurposes = c.consented;
        const TcfConsentString decoded = TcfConsentString::Decode(builder.Build());
        EXPECT_EQ(decoded.HasPurposeConsent(1), c.purposeOne);
        EXPECT_EQ(decoded.HasPurposeConsent(2), c.purposeTwo);
        EXPECT_EQ(decoded.HasPurposeConsent(24), c.purposeTwentyFour);
        // Purposes run from 1 to 24. Numbers on either side count as not consented and must not
        // throw.
        EXPECT_FALSE(decoded.HasPurposeConsent(0));
        EXPECT_FALSE(decoded.HasPurposeConsent(25));
    }
}

TEST(TcfConsentStringTest, MalformedStringsThrow)
{
    TcfCoreStringBuilder versionOne;
    versionOne.version = 1;
    TcfCoreStringBuilder truncated;
    // The builder pads 200 bits to 204, giving 34 valid characters, so only the length is at
    // fault.
    truncated.truncateToBits = 200;  // ends inside the purpose fields
    // One character of this valid string is swapped below for an asterisk, which is outside the
    // alphabet, while the length stays the same.
    const std::string good = TcfCoreStringBuilder().Build();
    for (const std::string& text : {versionOne.Build(), truncated.Build(), std::string(), std::string("."),
                                    good.substr(0, 10) + "*" + good.substr(11)})
        EXPECT_THROW(TcfConsentString::Decode(text), std::invalid_argument) << text;
}

}  // namespace
