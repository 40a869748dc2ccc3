// RemoteConfigAnalyticsService: fans remote-configuration reports out in the order adapters were added.
#pragma once

#include "sdk/analytics/core/InsertionOrderedSet.h"
#include "sdk/analytics/remoteconfig/IRemoteConfigAnalyticsService.h"

namespace tarvel
{

// Callers see the same interface as the adapters implement, so reporting to one vendor or to
// several looks the same to them.
class RemoteConfigAnalyticsService final : public IRemoteConfigAnalyticsService
{
public:
    void AddAnalytics(std::shared_ptr<IRemoteConfigAnalytics> adapter) override;
    void SendFilterTestEvent(std::string_view source) override;
    void SendRemotesRequested(std::string_view source) override;
    void SendRemotesResponse(std::string_view source, const Parameters& configParams) override;
    void SendRemotesResponseError(std::string_view source, std::string_view errorType) override;
    void SendRemotesUpdate(std::string_view source, const Parameters& configParams) override;
    void SetAbProperties(std::string_view abbreviation, const Parameters& properties) override;

private:
    // Holds adapters by shared ownership, so the caller may drop its own pointer after
    // AddAnalytics. There is no removal method here.
    InsertionOrderedSet<IRemoteConfigAnalytics> adapters_;
};

}  // namespace tarvel
