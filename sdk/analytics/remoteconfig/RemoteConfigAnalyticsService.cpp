/*
 * Repeats each remote-configuration report to every adapter in adapters_, passing the arguments on
 * untouched and making no event itself. AddAnalytics fills the set; each report then walks a
 * snapshot, so an adapter added during a report gets only the later ones. Without adapters a
 * report has no effect.
 */
#include "sdk/analytics/remoteconfig/RemoteConfigAnalyticsService.h"

namespace tarvel
{

void RemoteConfigAnalyticsService::AddAnalytics(std::shared_ptr<IRemoteConfigAnalytics> adapter)
{
    // The service is an IRemoteConfigAnalytics too, and holding itself would make each report call
    // itself without end.
    if (adapter.get() != static_cast<IRemoteConfigAnalytics*>(this))
        adapters_.Add(std::move(adapter));
}

void RemoteConfigAnalyticsService::SendFilterTestEvent(std::string_view source)
{
    for (const auto& adapter : adapters_.Snapshot())
        adapter->SendFilterTestEvent(source);
}

void RemoteConfigAnalyticsService::SendRemotesRequested(std::string_view source)
{
    for (const auto& adapter : adapters_.Snapshot())
        adapter->SendRemotesRequested(source);
}

void RemoteConfigAnalyticsService::SendRemotesResponse(std::string_view source,
                                                       const Parameters& configParams)
{
    for (const auto& adapter : adapters_.Snapshot())
        adapter->SendRemotesResponse(source, configParams);
}

void RemoteConfigAnalyticsService::SendRemotesResponseError(std::string_view source,
                                                            std::string_view errorType)
{
    for (const auto& adapter : adapters_.Snapshot())
        adapter->SendRemotesResponseError(source, errorType);
}

void RemoteConfigAnalyticsService::SendRemotesUpdate(std::string_view source, const Parameters& configParams)
{
    for (const auto& adapter : adapters_.Snapshot())
        adapter->SendRemotesUpdate(source, configParams);
}

void RemoteConfigAnalyticsService::SetAbProperties(std::string_view abbreviation,
                                                   const Parameters& properties)
{
    // Adapters based on AbstractRemoteConfigAnalytics ignore this call unless they override
    // SetAbProperties.
    for (const auto& adapter : adapters_.Snapshot())
        adapter->SetAbProperties(abbreviation, properties);
}

}  // namespace tarvel
