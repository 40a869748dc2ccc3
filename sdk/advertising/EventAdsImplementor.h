// EventAdsImplementor: a mediation module's ad events. Vendor callbacks go through the raisers, which
// fill the report and decide a close's result.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "sdk/advertising/AdActionParams.h"
#include "sdk/advertising/AdsLoader.h"

namespace tarvel
{

class EventAdsImplementor : public AdsLoader
{
public:
    using AdEvent = engine::Event<const IMediationAdActionParams&>;
    using AdsLoader::AdsLoader;

    virtual std::string ServiceName() const = 0;  // the mediation's name in reports

    AdEvent& OnImpressionDataReceive() { return onImpressionDataReceive_; }
    AdEvent& OnAdRequested() { return onAdRequested_; }
    AdEvent& OnAdRespond() { return onAdRespond_; }
    AdEvent& OnAdTryShow() { return onAdTryShow_; }
    AdEvent& OnAdOpened() { return onAdOpened_; }
    AdEvent& OnAdClosed() { return onAdClosed_; }
    AdEvent& OnAdClick() { return onAdClick_; }
    AdEvent& OnAdFullyWatch() { return onAdFullyWatch_; }
    AdEvent& OnAdNeeded() { return onAdNeeded_; }
    AdEvent& OnAdTryDestroy() { return onAdTryDestroy_; }
    AdEvent& OnAdDestroy() { return onAdDestroy_; }
    AdEvent& OnAdDestroyFailed() { return onAdDestroyFailed_; }

    // Reports that the game asked for an ad here (every availability query does).
    virtual void AdNeeded(std::string_view placement);
    bool IsFullyWatched() const { return isFullyWatched; }

    virtual void Invoke_OnImpressionDataReceive(const AdActionParams& params)
    {
        onImpressionDataReceive_.Invoke(params);
    }
    virtual void Invoke_OnAdRequested(const AdActionParams& params) { onAdRequested_.Invoke(params); }
    virtual void Invoke_OnAdRespond(const AdActionParams& params);
    virtual void Invoke_OnAdTryShow(const AdActionParams& params) { onAdTryShow_.Invoke(params); }
    virtual void Invoke_OnAdShow(const AdActionParams& params) { onAdOpened_.Invoke(params); }
    // Success when fully watched, else Skip for a rewarded video and Success for the others, whatever the
    // module reported; the fully-watched flag is then cleared.
    virtual void Invoke_OnAdHide(AdActionParams params);
    virtual void Invoke_OnAdClick(const AdActionParams& params) { onAdClick_.Invoke(params); }
    virtual void Invoke_OnAdFullyWatch(const AdActionParams& params);
    virtual void Invoke_OnAdNeeded(const AdActionParams& params) { onAdNeeded_.Invoke(params); }
    virtual void Invoke_OnAdTryDestroy(const AdActionParams& params) { onAdTryDestroy_.Invoke(params); }
    virtual void Invoke_OnAdDestroyed(const AdActionParams& params) { onAdDestroy_.Invoke(params); }
    virtual void Invoke_OnAdDestroyFailed(const AdActionParams& params) { onAdDestroyFailed_.Invoke(params); }

    // A report of this module's service and type, with the cached placement unless one is given.
    AdActionParams CreateAdActionParameters(AdActionResultType result) const;
    AdActionParams CreateAdActionParameters(AdActionResultType result, std::string_view placement) const;

protected:
    bool isFullyWatched = false;
    std::string cachedPlacement;
    std::string lastLoadedCreativeId;
    std::string lastLoadedAdNetwork;

private:
    AdEvent onImpressionDataReceive_, onAdRequested_, onAdRespond_, onAdTryShow_, onAdOpened_, onAdClosed_,
        onAdClick_, onAdFullyWatch_, onAdNeeded_, onAdTryDestroy_, onAdDestroy_, onAdDestroyFailed_;
};

}  // namespace tarvel
