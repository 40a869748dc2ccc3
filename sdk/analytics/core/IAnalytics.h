// IAnalytics: one vendor's analytics service as the routing core sends through it.
#pragma once

#include <string>
#include <string_view>

namespace tarvel
{

class JsonObject;

class IAnalytics
{
public:
    virtual ~IAnalytics() = default;
    virtual std::string ServiceName() const = 0;  // the vendor label used in logs
    // properties: nullptr = none; force asks the vendor to send at once where it batches.
    virtual void SendEvent(std::string_view name, const JsonObject* properties, bool force) = 0;
};

}  // namespace tarvel
