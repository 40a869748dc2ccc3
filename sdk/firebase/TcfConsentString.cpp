/*
 * Turns the leading segment of a consent string into named fields. Decode expands each character
 * to six bits, and BitReader then consumes them from front to back. No field carries a marker, so
 * the order and widths of the reads are the format itself, and moving one shifts everything after
 * it.
 */
#include "sdk/firebase/TcfConsentString.h"

#include <stdexcept>
#include <vector>

namespace tarvel
{

namespace
{

// The sum of the widths Decode reads: 138 bits up to the policy version, 2 flags, 12 + 24 + 24
// option bits, 1 flag and 12 for the country. 36 characters give 216 bits, while 35 give only 210.
constexpr std::size_t kCoreBits = 213;  // up to and including the publisher country code

int SextetOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    // Both the URL-safe and the standard base64 alphabets are accepted for the last two values.
    if (c == '-' || c == '+')
        return 62;
    if (c == '_' || c == '/')
        return 63;
    return -1;
}

class BitReader
{
public:
    explicit BitReader(std::vector<bool> bits) : bits_(std::move(bits)) {}
    // The first bit read becomes the highest, so 000010 gives 2. The position carries over to the
    // next call.
    std::uint64_t Read(int count)
    {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 1) | (bits_.at(position_++) ? 1u : 0u);
        return value;
    }
    std::string Letters(int count)
    {
        std::string letters;
        // Each letter is six bits counted from 'A': 4 and 13 give "EN".
        for (int i = 0; i < count; ++i)
            letters += static_cast<char>('A' + Read(6));
        return letters;
    }

private:
    std::vector<bool> bits_;
    std::size_t position_ = 0;
};

}  // namespace

bool TcfConsentString::HasPurposeConsent(int purpose) const
{
    // The range test comes first because bitset::test throws for an index outside the set. Purpose
    // 1 is bit 0.
    return purpose >= 1 && purpose <= 24 && PurposesConsent.test(static_cast<std::size_t>(purpose - 1));
}

TcfConsentString TcfConsentString::Decode(std::string_view text)
{
    // Without a dot, find returns npos and substr keeps the whole text.
    const std::string_view core = text.substr(0, text.find('.'));
    std::vector<bool> bits;
    bits.reserve(core.size() * 6);
    for (const char c : core)
    {
        if (c == '=')
            break;  // padding, which some platforms add
        const int sextet = SextetOf(c);
        if (sextet < 0)
            throw std::invalid_argument("consent string is not base64url");
        for (int bit = 5; bit >= 0; --bit)
            bits.push_back(((sextet >> bit) & 1) != 0);
    }
    if (bits.size() < 6)
        throw std::invalid_argument("consent string is empty");
    BitReader reader(std::move(bits));
    TcfConsentString result;
    // The version is checked before the other fields because their layout depends on it. A first
    // character 'C' is 2, so it passes.
    result.Version = static_cast<int>(reader.Read(6));
    if (result.Version != 2)
        throw std::invalid_argument("consent string version " + std::to_string(result.Version) + " is not 2");
    if (core.size() * 6 < kCoreBits)
        throw std::invalid_argument("consent string is too short");
    result.Created = static_cast<std::int64_t>(reader.Read(36));
    result.LastUpdated = static_cast<std::int64_t>(reader.Read(36));
    result.CmpId = static_cast<int>(reader.Read(12));
    result.CmpVersion = static_cast<int>(reader.Read(12));
    result.ConsentScreen = static_cast<int>(reader.Read(6));
    result.ConsentLanguage = reader.Letters(2);
    result.VendorListVersion = static_cast<int>(reader.Read(12));
    result.TcfPolicyVersion = static_cast<int>(reader.Read(6));
    result.IsServiceSpecific = reader.Read(1) != 0;
    result.UseNonStandardTexts = reader.Read(1) != 0;
    for (int i = 0; i < 12; ++i)
        result.SpecialFeatureOptIns[static_cast<std::size_t>(i)] = reader.Read(1) != 0;
    for (int i = 0; i < 24; ++i)
        result.PurposesConsent[static_cast<std::size_t>(i)] = reader.Read(1) != 0;
    for (int i = 0; i < 24; ++i)
        result.PurposesLegitimateInterest[static_cast<std::size_t>(i)] = reader.Read(1) != 0;
    result.PurposeOneTreatment = reader.Read(1) != 0;
    result.PublisherCountryCode = reader.Letters(2);
    return result;
}

}  // namespace tarvel
