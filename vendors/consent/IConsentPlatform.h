// IConsentPlatform: the consent-management platform the SDK's consent manager drives: the consent
// information update, loading and showing its privacy-options form, and its own consent record.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "vendors/consent/ConsentError.h"
#include "vendors/consent/ConsentStatus.h"

namespace vendors
{

class IConsentPlatform
{
public:
    using Poster = std::function<void(std::function<void()>)>;
    using Completion = std::function<void(const std::optional<ConsentError>& error)>;

    virtual ~IConsentPlatform() = default;

    // Every later callback goes through `post` (the app's main-thread queue); none: called directly.
    virtual void RaiseCallbacksOnMainThread(Poster post) = 0;
    virtual void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, Completion done) = 0;
    virtual ConsentStatus Status() const = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    // `done` reports whether a form is now loaded (with the error when not).
    virtual void LoadConsentForm(
        std::function<void(bool loaded, const std::optional<ConsentError>& error)> done) = 0;
    // `closed` runs when the user closes the form, or with the error when it could not be shown.
    virtual void ShowPrivacyOptionsForm(Completion closed) = 0;
    virtual void ResetConsent() = 0;
    virtual std::string Version() const = 0;
};

}  // namespace vendors
