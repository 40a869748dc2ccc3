// EventLogAds: the event log's ad adapter: every ad report ("ad_" + what happened) with type, placement
// and result; ad-needed reports are left out (every availability query makes one).
#pragma once

#include <memory>

#include "sdk/analytics/ads/IAnalyticsAdMediations.h"
#include "sdk/analytics/ads/IAnalyticsMediationAds.h"
#include "sdk/analytics/core/IAnalytics.h"

namespace gameapp
{

// Joins two reporting interfaces in one object, so that a single instance can be registered for
// the ad reports and for the mediation's start-up reports. An ad override just picks the event
// name and forwards to Send, while the mediation overrides go through SendMediation. The only
// state is the shared log, so calls may come in any order.
class EventLogAds final : public tarvel::IAnalyticsMediationAds, public tarvel::IAnalyticsAdMediations
{
public:
    // Shares ownership of the log, which is used without a null test, so it has to be set.
    explicit EventLogAds(std::shared_ptr<tarvel::IAnalytics> log) : log_(std::move(log)) {}

    void SendAdRequested(const tarvel::IMediationAdActionParams& p) override { Send("ad_requested", p); }
    void SendAdLoaded(const tarvel::IMediationAdActionParams& p) override { Send("ad_loaded", p); }
    void SendAdLoadFailed(const tarvel::IMediationAdActionParams& p) override { Send("ad_load_failed", p); }
    // An attempt and its outcome have separate names, so the log shows an attempt that was
    // followed by neither a show nor a failure.
    void SendAdTryShow(const tarvel::IMediationAdActionParams& p) override { Send("ad_try_show", p); }
    void SendAdShow(const tarvel::IMediationAdActionParams& p) override { Send("ad_show", p); }
    void SendAdShowFailed(const tarvel::IMediationAdActionParams& p) override { Send("ad_show_failed", p); }
    void SendAdNeeded(const tarvel::IMediationAdActionParams&) override {}
    void SendAdFullyWatched(const tarvel::IMediationAdActionParams& p) override
    {
        Send("ad_fully_watched", p);
    }
    void SendAdClosed(const tarvel::IMediationAdActionParams& p) override { Send("ad_closed", p); }
    void SendAdClicked(const tarvel::IMediationAdActionParams& p) override { Send("ad_clicked", p); }
    // The event name is shorter than the method's: search the log for "ad_impression".
    void SendAdImpressionReceived(const tarvel::IMediationAdActionParams& p) override
    {
        Send("ad_impression", p);
    }
    void SendAdTryDestroy(const tarvel::IMediationAdActionParams& p) override { Send("ad_try_destroy", p); }
    void SendAdDestroy(const tarvel::IMediationAdActionParams& p) override { Send("ad_destroy", p); }
    void SendAdDestroyFailed(const tarvel::IMediationAdActionParams& p) override
    {
        Send("ad_destroy_failed", p);
    }
    void SendMediationInit(std::string_view mediation, std::string_view version) override;
    void SendMediationInitSuccess(std::string_view mediation, std::string_view version) override;
    void SendMediationInitFail(std::string_view mediation, std::string_view version) override;

private:
    // The name is passed on unchanged, so it has to carry its "ad_" prefix already.
    void Send(const char* name, const tarvel::IMediationAdActionParams& params);
    // Has no ad type, placement or result, as a mediation's start concerns no single ad.
    void SendMediation(const char* name, std::string_view mediation, std::string_view version);

    std::shared_ptr<tarvel::IAnalytics> log_;
};

}  // namespace gameapp
