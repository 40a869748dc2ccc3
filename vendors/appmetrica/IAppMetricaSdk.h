// IAppMetricaSdk: the calls the SDK makes on the AppMetrica SDK.
#pragma once

#include <string>

namespace vendors
{

struct AppMetricaConfig
{
    std::string apiKey;  // the application key; secret
    bool logs = false;   // the SDK's own logging
};

class IAppMetricaSdk
{
public:
    virtual ~IAppMetricaSdk() = default;
    virtual void Activate(const AppMetricaConfig& config) = 0;
    virtual void ReportEvent(const std::string& name) = 0;
    virtual void ReportEvent(const std::string& name, const std::string& json) = 0;
    virtual void SendEventsBuffer() = 0;  // sends what is queued now
};

}  // namespace vendors
