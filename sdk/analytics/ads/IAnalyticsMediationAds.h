// IAnalyticsMediationAds: a vendor's ad adapter: every ad lifecycle report of the mediation.
#pragma once

#include "sdk/analytics/ads/IMediationAdActionParams.h"

namespace tarvel
{

// Defines one callback for each step of a mediated ad's life, from request through show to
// destruction, with failures reported separately from successes. All the callbacks share one
// signature, which lets the category service pass any of them on through a single method-pointer
// type. A new report with other arguments would not fit that path.
class IAnalyticsMediationAds
{
public:
    virtual ~IAnalyticsMediationAds() = default;
    virtual void SendAdRequested(const IMediationAdActionParams& params) = 0;
    virtual void SendAdLoaded(const IMediationAdActionParams& params) = 0;
    virtual void SendAdLoadFailed(const IMediationAdActionParams& params) = 0;
    virtual void SendAdTryShow(const IMediationAdActionParams& params) = 0;
    virtual void SendAdShow(const IMediationAdActionParams& params) = 0;
    virtual void SendAdShowFailed(const IMediationAdActionParams& params) = 0;
    virtual void SendAdNeeded(const IMediationAdActionParams& params) = 0;
    virtual void SendAdFullyWatched(const IMediationAdActionParams& params) = 0;
    virtual void SendAdClosed(const IMediationAdActionParams& params) = 0;
    virtual void SendAdClicked(const IMediationAdActionParams& params) = 0;
    virtual void SendAdImpressionReceived(const IMediationAdActionParams& params) = 0;
    // Reports the attempt; the outcome has its own callbacks, SendAdDestroy or
    // SendAdDestroyFailed.
    virtual void SendAdTryDestroy(const IMediationAdActionParams& params) = 0;
    virtual void SendAdDestroy(const IMediationAdActionParams& params) = 0;
    virtual void SendAdDestroyFailed(const IMediationAdActionParams& params) = 0;
};

}  // namespace tarvel
