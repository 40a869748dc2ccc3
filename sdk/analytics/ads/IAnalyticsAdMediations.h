// IAnalyticsAdMediations: a vendor's reports of the mediation services' start-up.
#pragma once

#include <string_view>

namespace tarvel
{

class IAnalyticsAdMediations
{
public:
    virtual ~IAnalyticsAdMediations() = default;
    virtual void SendMediationInit(std::string_view mediation, std::string_view version) = 0;
    virtual void SendMediationInitSuccess(std::string_view mediation, std::string_view version) = 0;
    virtual void SendMediationInitFail(std::string_view mediation, std::string_view version) = 0;
};

}  // namespace tarvel
