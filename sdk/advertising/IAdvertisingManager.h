// IAdvertisingManager: the advertising layer behind TarvelAdvertising (availability, show, hide, locks
// and the ad events); bound in the SDK container. The desktop game and tests bind a scripted one.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "sdk/advertising/AdActionParams.h"
#include "sdk/analytics/AdActionResultType.h"
#include "sdk/core/settings/AdType.h"

namespace tarvel
{

class IAdvertisingManager
{
public:
    using ResultCallback = std::function<void(AdActionResultType)>;

    virtual ~IAdvertisingManager() = default;

    virtual bool IsInitialized() const = 0;
    virtual bool IsFullScreenAdShowing() const = 0;
    virtual bool IsAdTypeAvailable(AdType adType, std::string_view placement) = 0;
    // The callback gets the result of the show (NotAvailable at once when nothing can be shown).
    virtual void TryShowAdByModule(AdType adType, std::string_view placement, ResultCallback callback) = 0;
    virtual void TryHideAdByModule(AdType adType, ResultCallback callback) = 0;
    // A type with at least one lock reason is unavailable; the same reason may be held more than once.
    virtual void LockAd(AdType adType, std::string_view reason) = 0;
    virtual void UnlockAd(AdType adType, std::string_view reason) = 0;

    virtual engine::Event<const AdActionParams&>& OnAdRespond() = 0;
    virtual engine::Event<const AdActionParams&>& OnAdTryShow() = 0;
    virtual engine::Event<const AdActionParams&>& OnAdOpened() = 0;
    virtual engine::Event<const AdActionParams&>& OnAdClosed() = 0;
    virtual engine::Event<const AdActionParams&>& OnAdClicked() = 0;
    virtual engine::Event<const AdActionParams&>& OnAdsFullyWatch() = 0;
};

}  // namespace tarvel
