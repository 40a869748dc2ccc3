// IAdsManager: a family of ad services (the mediation, or cross-promotion) behind the advertising manager.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "sdk/analytics/ads/IMediationAdActionParams.h"

namespace tarvel
{

// IMediationAdsManager extends this contract, so a pure virtual added here must also be
// implemented by its concrete classes. Each event carries the AdType beside the report, so one
// handler can serve several types and tell them apart.
class IAdsManager
{
public:
    using AdEvent = engine::Event<AdType, const IMediationAdActionParams&>;
    using ResultCallback = std::function<void(AdActionResultType)>;

    virtual ~IAdsManager() = default;

    // The accessors return references, so subscribers attach to the manager's own event; binding
    // the result to a copy would miss that.
    virtual AdEvent& OnAdRequest() = 0;
    virtual AdEvent& OnAdRespond() = 0;
    virtual AdEvent& OnAdTryShow() = 0;
    virtual AdEvent& OnAdOpened() = 0;
    virtual AdEvent& OnAdClosed() = 0;
    virtual AdEvent& OnAdClicked() = 0;
    virtual AdEvent& OnAdNeeded() = 0;
    virtual AdEvent& OnAdsFullyWatch() = 0;
    virtual AdEvent& OnAdImpression() = 0;
    virtual AdEvent& OnAdTryDestroy() = 0;
    virtual AdEvent& OnAdDestroy() = 0;
    virtual AdEvent& OnAdDestroyFailed() = 0;

    virtual bool IsInitialized() const = 0;
    // Startup is handed back as a routine rather than a finished result, so check IsInitialized
    // instead of assuming readiness once this returns.
    virtual engine::Routine Initialize() = 0;
    virtual bool IsAdTypeEnabled(AdType adType) const = 0;
    virtual std::string GetPlacementForAdType(AdType adType) const = 0;
    // Not const, unlike the enabled and placement queries: an implementation may change state or
    // raise events when asked.
    virtual bool IsAdTypeAvailable(AdType adType, std::string_view placement) = 0;
    // preShow runs just before a full-screen ad is shown.
    virtual void TryShowAdByModule(AdType adType, std::string_view placement, std::function<void()> preShow,
                                   ResultCallback callback) = 0;
    // Takes no placement; the ad to hide is identified by its type alone.
    virtual void TryHideAdByModule(AdType adType, ResultCallback callback) = 0;
};

}  // namespace tarvel
