// IConversionSource: a service that learns install-attribution (conversion) data, such as an attribution
// vendor.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

class IConversionSource
{
public:
    virtual ~IConversionSource() = default;
    virtual engine::Event<IConversionSource*, const JsonObject&>& OnConversionDataReceived() = 0;
    virtual std::string ServiceName() const = 0;
};

}  // namespace tarvel
