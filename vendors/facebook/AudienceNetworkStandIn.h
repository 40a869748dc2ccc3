// AudienceNetworkStandIn: records every call and writes it to the event journal as "FacebookAudienceNetwork".
#pragma once

#include "vendors/CallLog.h"
#include "vendors/facebook/IAudienceNetworkSdk.h"

namespace vendors
{

class AudienceNetworkStandIn final : public IAudienceNetworkSdk
{
public:
    CallLog calls;
    std::string BuildVersion() const override { return "stand-in 1.0"; }
    void Initialize() override;
    void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) override;
};

}  // namespace vendors
