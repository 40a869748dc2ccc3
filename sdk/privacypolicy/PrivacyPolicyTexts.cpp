/*
 * Stores the popup's wording and checks it on the way in. The full constructor and the copying
 * overload both go through the seven-argument FillTexts, so they share its checks and its
 * fallback. A default-constructed object skips them and starts with empty texts.
 */
#include "sdk/privacypolicy/PrivacyPolicyTexts.h"

#include <algorithm>
#include <cctype>

#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

// True for an empty string too, since all_of holds on an empty range. The unsigned char parameter
// matters because isspace is undefined for negative values, which UTF-8 bytes can yield as plain
// char.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void CheckText(const std::string& text, const char* argument)
{
    if (IsBlank(text))
        Tarvel::Logger().LogError(std::string("Invalid text! Argument: ") + argument);
}

}  // namespace

PrivacyPolicyTexts::PrivacyPolicyTexts(std::string header, std::string defaultDescription,
                                       std::string tcfDescription, std::string privacyPolicyLinkText,
                                       std::string termsOfUseLinkText, std::string acceptButton,
                                       std::string defaultToTcfDescription)
{
    FillTexts(std::move(header), std::move(defaultDescription), std::move(tcfDescription),
              std::move(privacyPolicyLinkText), std::move(termsOfUseLinkText), std::move(acceptButton),
              std::move(defaultToTcfDescription));
}

void PrivacyPolicyTexts::FillTexts(std::string header, std::string defaultDescription,
                                   std::string tcfDescription, std::string privacyPolicyLinkText,
                                   std::string termsOfUseLinkText, std::string acceptButton,
                                   std::string defaultToTcfDescription)
{
    // The checks must precede the moves below, after which the arguments no longer have reliable
    // contents.
    CheckText(header, "header");
    CheckText(defaultDescription, "defaultDescription");
    CheckText(tcfDescription, "tcfDescription");
    CheckText(privacyPolicyLinkText, "privacyPolicyLinkText");
    CheckText(termsOfUseLinkText, "termsOfUseLinkText");
    CheckText(acceptButton, "acceptButton");
    // Must run before tcfDescription is moved from. With "A" as tcfDescription and two spaces as
    // the last argument, both fields end up as "A". No error is logged for the fallback itself.
    if (IsBlank(defaultToTcfDescription))
        defaultToTcfDescription = tcfDescription;
    Header = std::move(header);
    DefaultDescription = std::move(defaultDescription);
    TcfDescription = std::move(tcfDescription);
    DefaultToTcfDescription = std::move(defaultToTcfDescription);
    PrivacyPolicyLinkText = std::move(privacyPolicyLinkText);
    TermsOfUseLinkText = std::move(termsOfUseLinkText);
    AcceptButton = std::move(acceptButton);
}

// The fields are copied into by-value parameters first, so other stays unchanged and an object can
// even be filled from itself.
void PrivacyPolicyTexts::FillTexts(const PrivacyPolicyTexts& other)
{
    FillTexts(other.Header, other.DefaultDescription, other.TcfDescription, other.PrivacyPolicyLinkText,
              other.TermsOfUseLinkText, other.AcceptButton, other.DefaultToTcfDescription);
}

}  // namespace tarvel
