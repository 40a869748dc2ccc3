// AdActionParams: what one ad event reports (type, result, placement) to the facade and its listeners.
#pragma once

#include <string>

#include "sdk/analytics/AdActionResultType.h"
#include "sdk/core/settings/AdType.h"

namespace tarvel
{

struct AdActionParams
{
    AdType adType = AdType::None;
    AdActionResultType result = AdActionResultType::Unknown;
    std::string placement;
};

}  // namespace tarvel
