// OrvantaApplicationHealth: freeze reports to the in-house service, as every vendor sends them.
#pragma once

#include "sdk/analytics/health/AbstractApplicationHealthAnalytics.h"

namespace tarvel
{

class OrvantaApplicationHealth final : public AbstractApplicationHealthAnalytics
{
public:
    using AbstractApplicationHealthAnalytics::AbstractApplicationHealthAnalytics;
};

}  // namespace tarvel
