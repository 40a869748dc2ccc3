// ICustomAdapterRequestAdData: one request of a mediation's custom network adapter, as it is reported.
#pragma once

#include <string>

#include "sdk/core/settings/AdType.h"
#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

class ICustomAdapterRequestAdData
{
public:
    virtual ~ICustomAdapterRequestAdData() = default;
    virtual const std::string& Mediation() const = 0;
    virtual const std::string& Adapter() const = 0;
    virtual tarvel::AdType AdType() const = 0;
    virtual float Time() const = 0;  // seconds the request took, as the mediation measured it
    virtual int ErrorCode() const = 0;
    virtual const std::string& ErrorMessage() const = 0;
    virtual const JsonObject& Data() const = 0;
};

}  // namespace tarvel
