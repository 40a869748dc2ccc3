/*
 * Turns each ad report into a vendor event by building a JSON parameter set, adding counters and
 * details, and passing it with a name supplied by the subclass to the analytics object. Two
 * counters tie events together: a failed load raises the retry counter, while a close clears it
 * and moves the number on, so load and show events of one cycle share a number. Ad-needed reports
 * pass through a log that drops repeats, and any event raised by the game service empties that
 * log. Reports should arrive in lifecycle order, since counters are read at the moment of sending.
 */
#include "sdk/analytics/ads/AbstractAnalyticsMediationAdsWithCounters.h"

#include "engine/base/Clock.h"
#include "sdk/core/device/SoundUtility.h"
#include "sdk/core/utils/ConvertUtility.h"

namespace tarvel
{

AbstractAnalyticsMediationAdsWithCounters::AbstractAnalyticsMediationAdsWithCounters(
    std::shared_ptr<IAnalyticsGameService> gameService, std::shared_ptr<IAnalytics> analytics)
    : gameService_(std::move(gameService)), analytics_(std::move(analytics))
{
    // The game service is optional; without it the log is never cleared from outside and only the
    // time window or a cache change lets a repeat through. The listener captures this, so the
    // destructor has to remove it.
    if (gameService_)
        resetListener_ = gameService_->OnAnyEventSent().Add([this] { ResetAdNeededLastEvents(); });
}

AbstractAnalyticsMediationAdsWithCounters::~AbstractAnalyticsMediationAdsWithCounters()
{
    // Unsubscribing here keeps the service from calling into a destroyed object. The shared
    // pointer held by this object guarantees the service still exists at this point.
    if (gameService_)
        gameService_->OnAnyEventSent().Remove(resetListener_);
}

void AbstractAnalyticsMediationAdsWithCounters::ResetAdNeededLastEvents()
{
    std::lock_guard<std::mutex> lock(logMutex_);
    adNeededLog_.clear();
}

JsonObject AbstractAnalyticsMediationAdsWithCounters::CreateParameters(const IMediationAdActionParams& params,
                                                                       bool includeImpressionData,
                                                                       bool includeMediation,
                                                                       bool includeAdNetwork) const
{
    JsonObject result;
    if (includeMediation)
        result.Set(MediationParameter(), params.MediationName());
    if (includeImpressionData)
    {
        // Impression data may be absent; a null pointer leaves the result with just the other
        // requested fields.
        if (const JsonObject* impression = params.GetImpressionParameters())
            ConvertUtility::Add(result, *impression, true);
    }
    if (includeAdNetwork)
        result.Set(AdNetworkParameter(), params.AdNetworkName());
    return result;
}

void AbstractAnalyticsMediationAdsWithCounters::Send(const std::string& name, const JsonObject& parameters,
                                                     bool force)
{
    // An empty name is how a subclass switches an event off. Callers still update their counters
    // afterwards, so silencing an event does not alter the numbering.
    if (name.empty())
        return;
    // The analytics object gets a pointer to a local or temporary of the caller, valid only until
    // this call returns.
    analytics_->SendEvent(name, &parameters, force);
}

JsonObject AbstractAnalyticsMediationAdsWithCounters::ShowParameters(
    const IMediationAdActionParams& params) const
{
    JsonObject parameters = CreateParameters(params, false, true, true);
    parameters.Set(NumberParameter(), number_);
    parameters.Set(PlacementParameter(), params.Placement());
    parameters.Set(CreativeIdParameter(), params.CreativeId());
    return parameters;
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdRequested(const IMediationAdActionParams& params)
{
    JsonObject parameters = CreateParameters(params, false, true, false);
    parameters.Set(NumberParameter(), number_);
    parameters.Set(RetryParameter(), retry_);
    Send(RequestedEventName(), parameters);
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdLoaded(const IMediationAdActionParams& params)
{
    JsonObject parameters = CreateParameters(params, false, true, true);
    parameters.Set(NumberParameter(), number_);
    parameters.Set(RetryParameter(), retry_);
    parameters.Set(RevenueParameter(), params.Revenue());
    parameters.Set(CreativeIdParameter(), params.CreativeId());
    Send(LoadedEventName(), parameters);
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdLoadFailed(const IMediationAdActionParams& params)
{
    JsonObject parameters = CreateParameters(params, false, true, false);
    parameters.Set(NumberParameter(), number_);
    parameters.Set(RetryParameter(), retry_);
    parameters.Set(ErrorCodeParameter(), params.ErrorCode());
    parameters.Set(ErrorMessageParameter(), params.ErrorMessage());
    Send(LoadFailedEventName(), parameters);
    // Raised after sending, so the first failure reports retry 0, the second 1, and a load that
    // then succeeds reports 2.
    ++retry_;
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdTryShow(const IMediationAdActionParams& params)
{
    JsonObject parameters = ShowParameters(params);
    // Sound state is read at the moment of the attempt and goes into this event alone, not into
    // the shared show parameters.
    parameters.Set(DeviceVolumeParameter(),
                   ConvertUtility::ToStringInvariant(SoundUtility::Instance().Volume(), 2, true));
    parameters.Set(DeviceIsMutedParameter(), SoundUtility::Instance().IsMuted());
    Send(TryShowEventName(), parameters);
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdShow(const IMediationAdActionParams& params)
{
    Send(ShowEventName(), ShowParameters(params));
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdShowFailed(const IMediationAdActionParams& params)
{
    JsonObject parameters = CreateParameters(params, false, true, true);
    parameters.Set(NumberParameter(), number_);
    parameters.Set(PlacementParameter(), params.Placement());
    parameters.Set(ErrorCodeParameter(), params.ErrorCode());
    parameters.Set(ErrorMessageParameter(), params.ErrorMessage());
    parameters.Set(CreativeIdParameter(), params.CreativeId());
    Send(ShowFailedEventName(), parameters);
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdNeeded(const IMediationAdActionParams& params)
{
    const std::string name = NeededEventName();
    // Leaving early keeps a disabled event from touching the log or reading the clock.
    if (name.empty())
        return;
    // Every result except NotAvailable counts as a cached ad.
    AdNeededEventLog entry{engine::Clock::Current().MonotonicSeconds(), params.MediationName(),
                           params.Placement(), params.ActionResultType() != AdActionResultType::NotAvailable};
    {
        // The lock covers just the lookup and update. Sending happens after release, because an
        // event that led back to ResetAdNeededLastEvents on this thread would lock a non-recursive
        // mutex twice.
        std::lock_guard<std::mutex> lock(logMutex_);
        auto key = std::make_pair(entry.Mediation, entry.Placement);
        if (auto it = adNeededLog_.find(key); it != adNeededLog_.end())
        {
            const AdNeededEventLog& last = it->second;
            const double since = entry.TimeStamp - last.TimeStamp;
            // Both conditions must hold to drop a report. With a 15 s window and a report sent at
            // 100 s, the same state at 110 s or exactly 115 s is dropped, while a changed cache
            // state at 110 s is sent at once.
            if (since <= AdNeededEventDelaySeconds() && last.IsAdCached == entry.IsAdCached)
                return;
        }
        // Only reports that get through are stored, so dropped repeats do not extend the window.
        adNeededLog_[std::move(key)] = entry;
    }
    JsonObject parameters = CreateParameters(params, false, true, false);
    parameters.Set(NumberParameter(), number_);
    parameters.Set(IsAdCachedParameter(), entry.IsAdCached ? 1 : 0);
    parameters.Set(PlacementParameter(), params.Placement());
    Send(name, parameters);
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdFullyWatched(const IMediationAdActionParams& params)
{
    Send(FullyWatchedEventName(), ShowParameters(params));
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdClosed(const IMediationAdActionParams& params)
{
    Send(ClosedEventName(), ShowParameters(params));
    // The counters change after the event is built, so the close still carries the number of the
    // ad being closed. If that was 1, the next request reports number 2 and retry 0.
    retry_ = 0;
    ++number_;
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdClicked(const IMediationAdActionParams& params)
{
    // Clicks are the one event here sent with force set.
    Send(ClickedEventName(), ShowParameters(params), true);
}

void AbstractAnalyticsMediationAdsWithCounters::SendAdImpressionReceived(
    const IMediationAdActionParams& params)
{
    JsonObject parameters = CreateParameters(params, true, true, false);
    parameters.Set(NumberParameter(), number_);
    parameters.Set(CreativeIdParameter(), params.CreativeId());
    Send(ImpressionEventName(), parameters);
}

}  // namespace tarvel
