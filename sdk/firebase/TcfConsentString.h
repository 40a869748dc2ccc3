// TcfConsentString: the core segment of a version 2 consent string of the public transparency and consent
// framework, as the consent platform stores it in the app's preferences; read so that a vendor can tell
// whether the user allowed storing and accessing information on the device (purpose 1).
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvel
{

struct TcfConsentString
{
    int Version = 0;
    std::int64_t Created = 0;      // deciseconds since 1970-01-01 UTC
    std::int64_t LastUpdated = 0;  // deciseconds since 1970-01-01 UTC
    int CmpId = 0;
    int CmpVersion = 0;
    int ConsentScreen = 0;
    std::string ConsentLanguage;  // two letters
    int VendorListVersion = 0;
    int TcfPolicyVersion = 0;
    bool IsServiceSpecific = false;
    bool UseNonStandardTexts = false;
    std::bitset<12> SpecialFeatureOptIns;
    std::bitset<24> PurposesConsent;  // bit i: purpose i + 1
    std::bitset<24> PurposesLegitimateInterest;
    bool PurposeOneTreatment = false;
    std::string PublisherCountryCode;  // two letters

    // purpose counts from 1; false outside 1..24.
    bool HasPurposeConsent(int purpose) const;

    // Reads the core segment (the text before the first '.'); throws std::invalid_argument for text that
    // is not base64url, a version other than 2 or a segment too short for its fields.
    static TcfConsentString Decode(std::string_view text);
};

}  // namespace tarvel
