// IRemoteConfigAnalytics: the remote-configuration reports (requests, responses, errors, updates) and the
// A/B properties handed to analytics.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tarvel
{

class IRemoteConfigAnalytics
{
public:
    virtual ~IRemoteConfigAnalytics() = default;

    using Parameters = std::map<std::string, std::string>;

    virtual void SendFilterTestEvent(std::string_view source) = 0;
    virtual void SendRemotesRequested(std::string_view source) = 0;
    virtual void SendRemotesResponse(std::string_view source, const Parameters& configParameters) = 0;
    virtual void SendRemotesResponseError(std::string_view source, std::string_view errorType) = 0;
    virtual void SendRemotesUpdate(std::string_view source, const Parameters& configParameters) = 0;
    // abbreviation: the remote service ("FBS"); properties: test name -> group.
    virtual void SetAbProperties(std::string_view abbreviation, const Parameters& properties) = 0;
};

}  // namespace tarvel
