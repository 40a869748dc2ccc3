// IAdActionParams: what one ad lifecycle report carries to ad analytics and the facade.
#pragma once

#include <string>

#include "sdk/analytics/ads/AdActionResultType.h"
#include "sdk/core/settings/AdType.h"

namespace tarvel
{

class IAdActionParams
{
public:
    virtual ~IAdActionParams() = default;
    virtual tarvel::AdType AdType() const = 0;
    virtual AdActionResultType ActionResultType() const = 0;
    virtual int ErrorCode() const = 0;
    virtual const std::string& ErrorMessage() const = 0;
    virtual const std::string& Placement() const = 0;
    virtual const std::string& CreativeId() const = 0;
    // "banner", "interstitial", "video"; empty for other types.
    virtual std::string AdTypeName() const = 0;
};

}  // namespace tarvel
