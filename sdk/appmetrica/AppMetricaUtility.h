// AppMetricaUtility: sends AppMetrica's queued events at once, for reports that must not wait.
#pragma once

#include <memory>

#include "vendors/appmetrica/IAppMetricaSdk.h"

namespace tarvel
{

class AppMetricaUtility
{
public:
    static void ForceSendEvents();                                     // nothing before the SDK was activated
    static void SetSdk(std::shared_ptr<vendors::IAppMetricaSdk> sdk);  // the activated SDK; null: none
};

}  // namespace tarvel
