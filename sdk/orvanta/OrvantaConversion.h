// OrvantaConversion: install-attribution data to the in-house service, as every vendor sends it.
#pragma once

#include "sdk/analytics/user/AbstractAnalyticsConversion.h"

namespace tarvel
{

class OrvantaConversion final : public AbstractAnalyticsConversion
{
public:
    using AbstractAnalyticsConversion::AbstractAnalyticsConversion;
};

}  // namespace tarvel
