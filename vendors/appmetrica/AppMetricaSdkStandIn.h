// AppMetricaSdkStandIn: records every call ("Activate(logs=…)", "ReportEvent(name)",
// "ReportEvent(name, json)", "SendEventsBuffer") and writes it to the event journal as "AppMetrica". The
// application key is kept only as whether one was given.
#pragma once

#include "vendors/CallLog.h"
#include "vendors/appmetrica/IAppMetricaSdk.h"

namespace vendors
{

class AppMetricaSdkStandIn final : public IAppMetricaSdk
{
public:
    CallLog calls;
    bool activatedWithKey = false;

    void Activate(const AppMetricaConfig& config) override;
    void ReportEvent(const std::string& name) override;
    void ReportEvent(const std::string& name, const std::string& json) override;
    void SendEventsBuffer() override;
};

}  // namespace vendors
