/*
 * Plays a consent platform whose answers are scripted in advance. A request reads its configured
 * step: success and error finish at once, while a delayed one parks its callback until the
 * matching Complete or Close call. Updates and form closings end in the Finish helpers, which
 * settle the status before the answer goes out through Post. The state has no lock, so callers
 * must keep to one thread.
 */
#include "vendors/consent/ConsentPlatformStandIn.h"

#include <utility>

#include "engine/base/SettingsStore.h"

namespace vendors
{

void ConsentPlatformStandIn::RaiseCallbacksOnMainThread(Poster post)
{
    calls_.Record("RaiseCallbacksOnMainThread");
    post_ = std::move(post);
}

void ConsentPlatformStandIn::Post(std::function<void()> action)
{
    // The poster is looked up when the answer goes out, so one given after a delayed request still
    // carries that request's answer.
    if (post_)
        post_(std::move(action));
    else
        action();
}

void ConsentPlatformStandIn::RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, Completion done)
{
    calls_.Record(std::string("RequestConsentInfoUpdate(") + (tagForUnderAgeOfConsent ? "true" : "false") +
                  ")");
    switch (infoUpdate_.outcome)
    {
        case Outcome::Success:
            FinishInfoUpdate(std::move(done), std::nullopt);
            break;
        case Outcome::Error:
            FinishInfoUpdate(std::move(done), infoUpdate_.error);
            break;
        case Outcome::Delayed:
            // The slot holds one request: a second delayed one replaces the first and drops its
            // callback.
            pendingInfoUpdate_ = std::move(done);
            break;
    }
}

void ConsentPlatformStandIn::FinishInfoUpdate(Completion done, const std::optional<ConsentError>& error)
{
    // A failed update leaves the status as it was, as the platform does.
    if (!error)
        status_ = statusAfterUpdate_;
    // The error is captured by value because a poster may run the lambda after this method has
    // returned.
    Post([done = std::move(done), error] { done(error); });
}

void ConsentPlatformStandIn::LoadConsentForm(
    std::function<void(bool, const std::optional<ConsentError>&)> done)
{
    calls_.Record("LoadConsentForm");
    if (load_.outcome == Outcome::Delayed)
    {
        pendingLoad_ = std::move(done);
        return;
    }
    std::optional<ConsentError> error;
    if (load_.outcome == Outcome::Error)
        error = load_.error;
    // The loaded flag is the absence of an error: success gives done(true, nullopt), a configured
    // error gives done(false, error).
    Post([done = std::move(done), error] { done(!error, error); });
}

void ConsentPlatformStandIn::ShowPrivacyOptionsForm(Completion closed)
{
    calls_.Record("ShowPrivacyOptionsForm");
    switch (show_.outcome)
    {
        case Outcome::Success:
            FinishClose(std::move(closed), std::nullopt);
            break;
        case Outcome::Error:
            FinishClose(std::move(closed), show_.error);
            break;
        case Outcome::Delayed:
            pendingClose_ = std::move(closed);
            break;
    }
}

void ConsentPlatformStandIn::FinishClose(Completion closed, const std::optional<ConsentError>& error)
{
    // An error leaves both status and settings alone. Otherwise both are written before Post, so
    // the callback can already read the new consent.
    if (!error)
    {
        status_ = statusAfterForm_;
        if (tcfStrings_)
        {
            engine::SettingsStore::Current().SetString("IABTCF_TCString", tcfStrings_->first);
            engine::SettingsStore::Current().SetString("IABTCF_AddtlConsent", tcfStrings_->second);
        }
    }
    Post([closed = std::move(closed), error] { closed(error); });
}

void ConsentPlatformStandIn::ResetConsent()
{
    calls_.Record("ResetConsent");
    status_ = ConsentStatus::Unknown;
}

void ConsentPlatformStandIn::SetTcfStrings(std::string tcString, std::string additionalConsents)
{
    // The pair is kept after use, so each later close without an error writes it again.
    tcfStrings_ = std::make_pair(std::move(tcString), std::move(additionalConsents));
}

bool ConsentPlatformStandIn::CompleteInfoUpdate(const std::optional<ConsentError>& error)
{
    if (!pendingInfoUpdate_)
        return false;
    // The exchange empties the slot before the callback runs, so a callback that makes a new
    // delayed request does not have it wiped.
    FinishInfoUpdate(std::exchange(pendingInfoUpdate_, {}), error);
    return true;
}

bool ConsentPlatformStandIn::CompleteLoad(const std::optional<ConsentError>& error)
{
    if (!pendingLoad_)
        return false;
    auto done = std::exchange(pendingLoad_, {});
    Post([done = std::move(done), error] { done(!error, error); });
    return true;
}

bool ConsentPlatformStandIn::CloseForm(const std::optional<ConsentError>& error)
{
    if (!pendingClose_)
        return false;
    // With the slot emptied first, IsFormShowing() is already false when the callback runs.
    FinishClose(std::exchange(pendingClose_, {}), error);
    return true;
}

}  // namespace vendors
