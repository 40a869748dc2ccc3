// AppUtilityStandIn: preferences from the engine settings store ("" and the default when absent); crash
// aborts.
#pragma once

#include "vendors/CallLog.h"
#include "vendors/apputility/IAppUtilityNative.h"

namespace vendors
{

class AppUtilityStandIn : public IAppUtilityNative
{
public:
    std::string GetPreferenceString(std::string_view key) override;
    int GetPreferenceInt(std::string_view key, int defaultValue) override;
    // Logs the message as an error, then aborts.
    [[noreturn]] void ForceCrash(std::string_view message) override;

    // "GetPreferenceString(key)", "GetPreferenceInt(key, -1)", "ForceCrash(message)".
    CallLog& Calls() { return calls_; }

private:
    CallLog calls_;
};

}  // namespace vendors
