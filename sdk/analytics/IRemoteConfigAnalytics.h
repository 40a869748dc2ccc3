// IRemoteConfigAnalytics: a vendor's remote-configuration adapter.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tarvel
{

// Text arguments are views, so an implementation that keeps one beyond the call must copy it.
class IRemoteConfigAnalytics
{
public:
    virtual ~IRemoteConfigAnalytics() = default;
    virtual void SendFilterTestEvent(std::string_view source) = 0;
    virtual void SendRemotesRequested(std::string_view source) = 0;
    virtual void SendRemotesResponse(std::string_view source, std::string_view configParams) = 0;
    // Carries an error type where a successful response carries the configuration parameters.
    virtual void SendRemotesResponseError(std::string_view source, std::string_view errorType) = 0;
    // Takes the same arguments as SendRemotesResponse, so only the method called tells the two
    // reports apart.
    virtual void SendRemotesUpdate(std::string_view source, std::string_view configParams) = 0;
    // abbreviation: the remote service's ("FBS"); properties: test name -> group.
    virtual void SetAbProperties(std::string_view abbreviation,
                                 const std::map<std::string, std::string>& properties) = 0;
};

}  // namespace tarvel
