// OrvantaAdMediations: mediation start-up for the in-house service: the outcome of the start and the
// custom adapters' requests are reported, the start itself is not.
#pragma once

#include "sdk/analytics/ads/AbstractAnalyticsAdMediations.h"

namespace tarvel
{

class OrvantaAdMediations final : public AbstractAnalyticsAdMediations
{
public:
    using AbstractAnalyticsAdMediations::AbstractAnalyticsAdMediations;

    void SendMediationInit(std::string_view, std::string_view) override {}
};

}  // namespace tarvel
