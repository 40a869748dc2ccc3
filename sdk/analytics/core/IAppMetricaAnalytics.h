// IAppMetricaAnalytics: the AppMetrica service as the game reaches it for its few direct reports; each
// event still passes the service's filter.
#pragma once

#include <string_view>

namespace tarvel
{

class JsonObject;

class IAppMetricaAnalytics
{
public:
    virtual ~IAppMetricaAnalytics() = default;
    // properties: nullptr = none; force asks the vendor to send its queue at once.
    virtual void SendEvent(std::string_view name, const JsonObject* properties, bool force) = 0;
};

}  // namespace tarvel
