// IConversionSource: a vendor that hands the install's conversion data to user analytics, once per
// distinct payload.
#pragma once

#include <string>

#include "sdk/core/utils/ConcurrentEvent.h"
#include "sdk/core/utils/JsonValue.h"

namespace tarvel
{

class IConversionSource
{
public:
    virtual ~IConversionSource() = default;
    virtual ConcurrentEvent<IConversionSource*, const JsonObject&>& OnConversionDataReceived() = 0;
    virtual std::string ServiceName() const = 0;
};

}  // namespace tarvel
