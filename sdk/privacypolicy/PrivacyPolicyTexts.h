// PrivacyPolicyTexts: the privacy popup's seven texts; a build may supply its own in place of the defaults.
#pragma once

#include <string>

namespace tarvel
{

class PrivacyPolicyTexts
{
public:
    PrivacyPolicyTexts() = default;
    // The last argument is the fourth field.
    PrivacyPolicyTexts(std::string header, std::string defaultDescription, std::string tcfDescription,
                       std::string privacyPolicyLinkText, std::string termsOfUseLinkText,
                       std::string acceptButton, std::string defaultToTcfDescription);

    // Blank texts are logged as errors and kept, except a blank defaultToTcfDescription, which takes
    // tcfDescription.
    void FillTexts(std::string header, std::string defaultDescription, std::string tcfDescription,
                   std::string privacyPolicyLinkText, std::string termsOfUseLinkText,
                   std::string acceptButton, std::string defaultToTcfDescription);
    void FillTexts(const PrivacyPolicyTexts& other);

    std::string Header;
    std::string DefaultDescription;
    std::string TcfDescription;
    std::string DefaultToTcfDescription;
    std::string PrivacyPolicyLinkText;
    std::string TermsOfUseLinkText;
    std::string AcceptButton;
};

}  // namespace tarvel
