// AbstractAnalyticsMediationAdsWithCounters: base of the vendors' counting ad adapters: every ad lifecycle
// report becomes a vendor event numbered by the adapter's own load and show counters, with the ad-needed
// report sent once per mediation and placement within a window (cleared by every level report).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "sdk/analytics/ads/AdNeededEventLog.h"
#include "sdk/analytics/ads/IAnalyticsMediationAds.h"
#include "sdk/analytics/core/IAnalytics.h"
#include "sdk/analytics/game/IAnalyticsGameService.h"
#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

// Holds the counters, the de-duplication log and the sending steps, leaving event names to
// subclasses. A vendor adapter changes behaviour by overriding a name, a key or the window, or by
// overriding a whole report and moving the counters itself through the protected setters.
class AbstractAnalyticsMediationAdsWithCounters : public IAnalyticsMediationAds
{
public:
    // The game service may be null. The analytics object must not be, because sending a named
    // event dereferences it unchecked.
    AbstractAnalyticsMediationAdsWithCounters(std::shared_ptr<IAnalyticsGameService> gameService,
                                              std::shared_ptr<IAnalytics> analytics);
    ~AbstractAnalyticsMediationAdsWithCounters() override;
    // A copy would hold the same listener id and remove the original's subscription when
    // destroyed, while the listener would still point at the original.
    AbstractAnalyticsMediationAdsWithCounters(const AbstractAnalyticsMediationAdsWithCounters&) = delete;
    AbstractAnalyticsMediationAdsWithCounters& operator=(const AbstractAnalyticsMediationAdsWithCounters&) =
        delete;

    void SendAdRequested(const IMediationAdActionParams& params) override;
    void SendAdLoaded(const IMediationAdActionParams& params) override;
    void SendAdLoadFailed(const IMediationAdActionParams& params) override;
    void SendAdTryShow(const IMediationAdActionParams& params) override;
    void SendAdShow(const IMediationAdActionParams& params) override;
    void SendAdShowFailed(const IMediationAdActionParams& params) override;
    void SendAdNeeded(const IMediationAdActionParams& params) override;
    void SendAdFullyWatched(const IMediationAdActionParams& params) override;
    void SendAdClosed(const IMediationAdActionParams& params) override;
    void SendAdClicked(const IMediationAdActionParams& params) override;
    void SendAdImpressionReceived(const IMediationAdActionParams& params) override;
    // The three destroy reports are empty at this level, so they neither send an event nor touch
    // the counters.
    void SendAdTryDestroy(const IMediationAdActionParams&) override {}
    void SendAdDestroy(const IMediationAdActionParams&) override {}
    void SendAdDestroyFailed(const IMediationAdActionParams&) override {}

    // Takes the log mutex itself, so it must not be called by code already holding it. Afterwards
    // the next ad-needed report of every mediation and placement is sent whatever its age.
    void ResetAdNeededLastEvents();
    // Failed loads since the counter was last cleared; zero means that none has been reported in
    // the current cycle.
    int Retry() const { return retry_; }
    int Number() const { return number_; }

protected:
    // Parameter keys are fetched through these virtual methods each time an event is built, so an
    // override renames a key in every event that uses it, without touching the sending code.
    virtual std::string MediationParameter() const { return "med"; }
    virtual std::string RetryParameter() const { return "retry"; }
    virtual std::string NumberParameter() const { return "num"; }
    virtual std::string ErrorCodeParameter() const { return "errcode"; }
    virtual std::string ErrorMessageParameter() const { return "errtext"; }
    virtual std::string IsAdCachedParameter() const { return "ad_in_cache"; }
    virtual std::string PlacementParameter() const { return "placement"; }
    virtual std::string RevenueParameter() const { return "revenue"; }
    virtual std::string CreativeIdParameter() const { return "creative_id"; }
    virtual std::string AdNetworkParameter() const { return "ad_network"; }
    virtual std::string AdUnitIdParameter() const { return "adUnitId"; }
    virtual std::string DeviceVolumeParameter() const { return "volume_music_value"; }
    virtual std::string DeviceIsMutedParameter() const { return "volume_music_muted"; }

    // An empty name sends nothing.
    virtual std::string RequestedEventName() const = 0;
    virtual std::string LoadedEventName() const = 0;
    virtual std::string LoadFailedEventName() const = 0;
    virtual std::string ImpressionEventName() const = 0;
    virtual std::string ClickedEventName() const = 0;
    virtual std::string NeededEventName() const = 0;
    virtual std::string TryShowEventName() const = 0;
    virtual std::string ShowEventName() const = 0;
    virtual std::string ShowFailedEventName() const = 0;
    virtual std::string FullyWatchedEventName() const = 0;
    virtual std::string ClosedEventName() const = 0;
    virtual std::string TryDestroyEventName() const = 0;
    virtual std::string DestroyEventName() const = 0;
    virtual std::string DestroyFailedEventName() const = 0;
    // The limit is inclusive: with 60.0, an unchanged report exactly 60 s after the last one sent
    // is still dropped.
    virtual double AdNeededEventDelaySeconds() const { return 60.0; }  // ad-needed window (s)

    // The three flags choose which shared fields go in; numbers, placement and errors are added by
    // the calling report.
    JsonObject CreateParameters(const IMediationAdActionParams& params, bool includeImpressionData,
                                bool includeMediation, bool includeAdNetwork) const;
    void Send(const std::string& name, const JsonObject& parameters, bool force = false);
    // "num", "placement", "creative_id" after the mediation and network.
    JsonObject ShowParameters(const IMediationAdActionParams& params) const;

    IAnalytics& Analytics() const { return *analytics_; }
    // These setters let a subclass count by another event than the close, as the banner class does
    // on each successful load.
    void SetRetry(int value) { retry_ = value; }
    void SetNumber(int value) { number_ = value; }

private:
    // Kept for the whole lifetime so that the destructor can unsubscribe.
    std::shared_ptr<IAnalyticsGameService> gameService_;
    // Meaningful only when the game service is non-null; otherwise it stays 0 and is not used.
    engine::ListenerId resetListener_ = 0;
    // Guards adNeededLog_.
    std::mutex logMutex_;
    // Keyed by mediation, then placement, so one placement served by two mediations has two
    // independent windows.
    std::map<std::pair<std::string, std::string>, AdNeededEventLog> adNeededLog_;
    std::shared_ptr<IAnalytics> analytics_;
    int retry_ = 0;
    // Starts at 1, so the first ad of a session of this object is number 1.
    int number_ = 1;
};

}  // namespace tarvel
