// IAnalyticsConversion: a vendor's conversion adapter: install-attribution data from a conversion source.
#pragma once

#include <string_view>

#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

class IAnalyticsConversion
{
public:
    virtual ~IAnalyticsConversion() = default;
    virtual void SendConversion(std::string_view serviceName, const JsonObject& data) = 0;
};

}  // namespace tarvel
