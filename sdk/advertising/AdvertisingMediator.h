// AdvertisingMediator: holds banners and interstitials back while the in-app web view or the consent
// update form covers the game, so no ad appears over a page or a consent choice.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Event.h"

namespace tarvel
{

class IConsentManager;
class IWebView;

class AdvertisingMediator
{
public:
    static constexpr std::string_view DisplayWebViewReason = "DisplayWebView";
    static constexpr std::string_view DisplayCmpReason = "DisplayCMP";

    // Either may be none; the mediator listens to what it is given.
    AdvertisingMediator(std::shared_ptr<IConsentManager> consentManager, std::shared_ptr<IWebView> webView);
    ~AdvertisingMediator();
    AdvertisingMediator(const AdvertisingMediator&) = delete;
    AdvertisingMediator& operator=(const AdvertisingMediator&) = delete;

private:
    // Both do nothing while no advertising manager is registered.
    static void Lock(std::string_view reason);
    static void Unlock(std::string_view reason);

    std::shared_ptr<IConsentManager> consentManager_;
    engine::ListenerId consentShowed_ = 0;
    engine::ListenerId consentClosed_ = 0;
    // The web view belongs to the SDK's root object, which may go first: its handlers check this token
    // instead of being removed from an event that may no longer exist.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tarvel
