// ConsentPlatformStandIn: a consent platform whose status, form availability and the outcome of each
// request are set by tests (or the desktop game); delayed answers wait for the test to complete them.
// Answers go through the main-thread poster once one is given. A closed form can write the TCF strings
// into the app's preferences (the settings store), as the real platform does.
#pragma once

#include <optional>
#include <string>

#include "vendors/CallLog.h"
#include "vendors/consent/IConsentPlatform.h"

namespace vendors
{

class ConsentPlatformStandIn : public IConsentPlatform
{
public:
    enum class Outcome
    {
        Success,  // answered at once (through the poster)
        Error,    // answered at once with the configured error
        Delayed,  // answered when the test calls the matching Complete/Close
    };
    struct Step
    {
        Outcome outcome = Outcome::Success;
        ConsentError error;
    };

    void RaiseCallbacksOnMainThread(Poster post) override;
    void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, Completion done) override;
    ConsentStatus Status() const override { return status_; }
    bool IsConsentFormAvailable() const override { return formAvailable_; }
    void LoadConsentForm(std::function<void(bool, const std::optional<ConsentError>&)> done) override;
    void ShowPrivacyOptionsForm(Completion closed) override;
    void ResetConsent() override;
    std::string Version() const override { return "2.2.0-standin"; }

    void SetStatus(ConsentStatus status) { status_ = status; }
    // The status the information update reports (default NotRequired).
    void SetStatusAfterUpdate(ConsentStatus status) { statusAfterUpdate_ = status; }
    // The status after a form closed without an error (default Obtained).
    void SetStatusAfterForm(ConsentStatus status) { statusAfterForm_ = status; }
    void SetFormAvailable(bool available) { formAvailable_ = available; }
    void SetInfoUpdate(Step step) { infoUpdate_ = step; }
    void SetLoad(Step step) { load_ = step; }
    void SetShow(Step step) { show_ = step; }
    // Written as "IABTCF_TCString" and "IABTCF_AddtlConsent" when a form closes without an error.
    void SetTcfStrings(std::string tcString, std::string additionalConsents);

    // Complete a delayed request; false when none is waiting.
    bool CompleteInfoUpdate(const std::optional<ConsentError>& error = std::nullopt);
    bool CompleteLoad(const std::optional<ConsentError>& error = std::nullopt);
    bool CloseForm(const std::optional<ConsentError>& error = std::nullopt);
    bool IsFormShowing() const { return static_cast<bool>(pendingClose_); }

    // "RaiseCallbacksOnMainThread", "RequestConsentInfoUpdate(tagForUnderAge)", "LoadConsentForm",
    // "ShowPrivacyOptionsForm", "ResetConsent".
    CallLog& Calls() { return calls_; }

private:
    void Post(std::function<void()> action);
    void FinishInfoUpdate(Completion done, const std::optional<ConsentError>& error);
    void FinishClose(Completion closed, const std::optional<ConsentError>& error);

    CallLog calls_;
    Poster post_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    ConsentStatus statusAfterUpdate_ = ConsentStatus::NotRequired;
    ConsentStatus statusAfterForm_ = ConsentStatus::Obtained;
    bool formAvailable_ = true;
    Step infoUpdate_;
    Step load_;
    Step show_;
    std::optional<std::pair<std::string, std::string>> tcfStrings_;
    Completion pendingInfoUpdate_;
    std::function<void(bool, const std::optional<ConsentError>&)> pendingLoad_;
    Completion pendingClose_;
};

}  // namespace vendors
