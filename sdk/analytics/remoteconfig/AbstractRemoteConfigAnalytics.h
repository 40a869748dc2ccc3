// AbstractRemoteConfigAnalytics: base of the remote-configuration adapters: one event per report.
#pragma once

#include <memory>

#include "sdk/analytics/core/IAnalytics.h"
#include "sdk/analytics/remoteconfig/IRemoteConfigAnalytics.h"

namespace tarvel
{

class AbstractRemoteConfigAnalytics : public IRemoteConfigAnalytics
{
public:
    // analytics must not be null: the Send methods use it without a check.
    explicit AbstractRemoteConfigAnalytics(std::shared_ptr<IAnalytics> analytics)
        : Analytics(std::move(analytics))
    {
    }

    void SendFilterTestEvent(std::string_view source) override;
    void SendRemotesRequested(std::string_view source) override;
    void SendRemotesResponse(std::string_view source, const Parameters& configParams) override;
    void SendRemotesResponseError(std::string_view source, std::string_view errorType) override;
    void SendRemotesUpdate(std::string_view source, const Parameters& configParams) override;
    // Does nothing by default, since A/B properties are not one of the events this base sends; an
    // adapter whose vendor takes them overrides it.
    void SetAbProperties(std::string_view, const Parameters&) override {}

protected:
    // Protected so that a vendor's adapter can send its own events through the same object.
    std::shared_ptr<IAnalytics> Analytics;
};

}  // namespace tarvel
