// IAdvertisingManager: the advertising layer behind TarvelAdvertising: availability, show and hide, lock
// reasons per ad type, and the ad events; bound in the SDK container.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "sdk/analytics/ads/IAdActionParams.h"

namespace tarvel
{

class IMediationAdsManager;

class IAdvertisingManager
{
public:
    using ResultCallback = std::function<void(AdActionResultType)>;
    using AdEvent = engine::Event<const IAdActionParams&>;

    virtual ~IAdvertisingManager() = default;

    virtual AdEvent& OnAdRequest() = 0;
    virtual AdEvent& OnAdRespond() = 0;
    virtual AdEvent& OnAdTryShow() = 0;
    virtual AdEvent& OnAdOpened() = 0;
    virtual AdEvent& OnAdClosed() = 0;
    virtual AdEvent& OnAdClicked() = 0;
    virtual AdEvent& OnAdsFullyWatch() = 0;

    virtual IMediationAdsManager* MediationAdsManager() const = 0;  // may be none
    virtual bool IsInitialized() const = 0;
    virtual bool IsFullScreenAdShowing() const = 0;
    virtual bool IsBannerShowing() const = 0;
    virtual engine::Routine Initialize() = 0;
    virtual bool IsAdTypeAvailable(AdType adType, std::string_view placement) = 0;
    virtual std::string GetPlacementForAdType(AdType adType) const = 0;
    // The callback gets the result of the show (NotAvailable at once when nothing can be shown).
    virtual void TryShowAdByModule(AdType adType, std::string_view placement, ResultCallback callback) = 0;
    virtual void TryHideAdByModule(AdType adType, ResultCallback callback) = 0;
    // A type with at least one lock reason is unavailable; the same reason may be held more than once.
    virtual void LockAd(AdType adType, std::string_view reason) = 0;
    virtual void UnlockAd(AdType adType, std::string_view reason) = 0;
};

}  // namespace tarvel
