// OrvantaRemotes: remote-configuration reports to the in-house service, which also takes the A/B groups.
#pragma once

#include <memory>

#include "sdk/analytics/core/IOrvanta.h"
#include "sdk/analytics/remoteconfig/AbstractRemoteConfigAnalytics.h"

namespace tarvel
{

class OrvantaRemotes final : public AbstractRemoteConfigAnalytics
{
public:
    using AbstractRemoteConfigAnalytics::AbstractRemoteConfigAnalytics;

    void SetAbProperties(std::string_view abbreviation,
                         const std::map<std::string, std::string>& properties) override
    {
        AbstractRemoteConfigAnalytics::SetAbProperties(abbreviation, properties);
        if (auto* orvanta = dynamic_cast<IOrvanta*>(Analytics.get()))
            orvanta->SetAbProperties(abbreviation, properties);
    }
};

}  // namespace tarvel
