// IAppUtilityNative: the native app utility's calls (shared preferences) and the crash trigger.
#pragma once

#include <string>
#include <string_view>

namespace vendors
{

class IAppUtilityNative
{
public:
    virtual ~IAppUtilityNative() = default;
    virtual std::string GetPreferenceString(std::string_view key) = 0;         // "GetPreferenceString"
    virtual int GetPreferenceInt(std::string_view key, int defaultValue) = 0;  // "GetPreferenceInt"
    // Ends the process with an uncaught error carrying the message.
    [[noreturn]] virtual void ForceCrash(std::string_view message) = 0;
};

}  // namespace vendors
