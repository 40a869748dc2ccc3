/*
 * Turns the show and close events of the web view and the consent form into ad locks. Each source
 * passes its own reason, so the two covers are locked and released separately. The advertising
 * manager is resolved anew at each event rather than stored, so the mediator can be built before a
 * manager is bound.
 */
#include "sdk/advertising/AdvertisingMediator.h"

#include "sdk/advertising/IAdvertisingManager.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/IWebView.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/IConsentManager.h"

namespace tarvel
{

namespace
{

// Rewarded video is absent from this list, so neither cover locks it.
constexpr AdType kHeldTypes[] = {AdType::Banner, AdType::Interstitial};

}  // namespace

AdvertisingMediator::AdvertisingMediator(std::shared_ptr<IConsentManager> consentManager,
                                         std::shared_ptr<IWebView> webView)
    : consentManager_(std::move(consentManager))
{
    if (webView)
    {
        // The handlers hold only a weak token and call static functions, so they never touch the
        // mediator itself. Once it is destroyed the token expires and handlers left in the event
        // do nothing.
        std::weak_ptr<bool> alive = alive_;
        webView->OnShowed().Add(
            [alive]
            {
                if (!alive.expired())
                    Lock(DisplayWebViewReason);
            });
        webView->OnClosed().Add(
            [alive]
            {
                if (!alive.expired())
                    Unlock(DisplayWebViewReason);
            });
    }
    if (consentManager_)
    {
        // The listener ids are kept because the destructor needs them to remove exactly these two
        // handlers.
        consentShowed_ = consentManager_->OnConsentFormShowed().Add([] { Lock(DisplayCmpReason); });
        consentClosed_ = consentManager_->OnConsentFormClosed().Add([] { Unlock(DisplayCmpReason); });
    }
}

AdvertisingMediator::~AdvertisingMediator()
{
    // The shared pointer has kept the consent manager alive until now, so its events still exist
    // here.
    if (consentManager_)
    {
        consentManager_->OnConsentFormShowed().Remove(consentShowed_);
        consentManager_->OnConsentFormClosed().Remove(consentClosed_);
    }
}

void AdvertisingMediator::Lock(std::string_view reason)
{
    std::shared_ptr<IAdvertisingManager> manager = Tarvel::ServiceLocator().Resolve<IAdvertisingManager>();
    if (!manager)
        return;
    for (AdType type : kHeldTypes)
        manager->LockAd(type, reason);
}

void AdvertisingMediator::Unlock(std::string_view reason)
{
    std::shared_ptr<IAdvertisingManager> manager = Tarvel::ServiceLocator().Resolve<IAdvertisingManager>();
    if (!manager)
        return;
    for (AdType type : kHeldTypes)
        manager->UnlockAd(type, reason);
}

}  // namespace tarvel
