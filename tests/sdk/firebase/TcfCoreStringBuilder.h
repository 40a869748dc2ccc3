// TcfCoreStringBuilder: writes consent strings field by field after the public layout of the core segment,
// so decoder tests state their inputs as fields rather than opaque text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace firebasetest
{

class TcfCoreStringBuilder
{
public:
    int version = 2;
    std::uint64_t created = 15'000'000'000;  // deciseconds since 1970
    int cmpId = 7;
    int cmpVersion = 1;
    std::string language = "EN";
    int vendorListVersion = 48;
    std::vector<int> consentedPurposes{1, 2};
    std::string country = "DE";
    int truncateToBits = -1;  // < 0: the whole segment

    std::string Build() const
    {
        std::vector<bool> bits;
        auto put = [&](std::uint64_t value, int count)
        {
            for (int i = count - 1; i >= 0; --i)
                bits.push_back(((value >> i) & 1u) != 0);
        };
        auto letters = [&](const std::string& two)
        {
            for (char c : two)
                put(static_cast<std::uint64_t>(c - 'A'), 6);
        };
        put(static_cast<std::uint64_t>(version), 6);
        put(created, 36);
        put(created, 36);
        put(static_cast<std::uint64_t>(cmpId), 12);
        put(static_cast<std::uint64_t>(cmpVersion), 12);
        put(1, 6);  // consent screen
        letters(language);
        put(static_cast<std::uint64_t>(vendorListVersion), 12);
        put(2, 6);   // policy version
        put(1, 1);   // service specific
        put(0, 1);   // non-standard texts
        put(0, 12);  // special features
        for (int purpose = 1; purpose <= 24; ++purpose)
        {
            bool given = false;
            for (int p : consentedPurposes)
                given = given || p == purpose;
            bits.push_back(given);
        }
        put(0, 24);  // legitimate interests
        put(0, 1);   // purpose one treatment
        letters(country);
        put(0, 16);  // the vendor section starts here; the decoder stops before it
        if (truncateToBits >= 0)
            bits.resize(static_cast<std::size_t>(truncateToBits));
        while (bits.size() % 6 != 0)
            bits.push_back(false);
        static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        std::string text;
        for (std::size_t i = 0; i < bits.size(); i += 6)
        {
            int sextet = 0;
            for (std::size_t b = 0; b < 6; ++b)
                sextet = (sextet << 1) | (bits[i + b] ? 1 : 0);
            text += kAlphabet[sextet];
        }
        return text;
    }
};

}  // namespace firebasetest
