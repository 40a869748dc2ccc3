// PrivacyPolicyKeys: the settings-store keys of the consent state and the IAB TCF preference keys the
// consent platform writes.
#pragma once

#include <string_view>

namespace tarvel
{

struct PrivacyPolicyKeys
{
    static constexpr std::string_view Gdpr = "TarvelGDPR";        // popup accepted (int, non-zero)
    static constexpr std::string_view TcfGdpr = "TarvelTcfGDPR";  // TCF stage accepted (int, non-zero)
    static constexpr std::string_view CmpFormNum = "Tarvel.Cmp.FormNum";  // next consent form's number
    static constexpr std::string_view TcString = "IABTCF_TCString";
    static constexpr std::string_view AdditionalConsent = "IABTCF_AddtlConsent";
    static constexpr std::string_view GdprApplies = "IABTCF_gdprApplies";
};

}  // namespace tarvel
