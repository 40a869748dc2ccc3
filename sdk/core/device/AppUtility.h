// AppUtility: the app's native shared preferences (the published consent keys) and the crash trigger.
#pragma once

#include <string>
#include <string_view>

namespace tarvel
{

class AppUtility
{
public:
    std::string GetCachedStringValue(std::string_view key) const;  // "" when absent
    int GetCachedIntValue(std::string_view key) const;             // -1 when absent
    [[noreturn]] void ForceCrash(std::string_view message) const;  // ends the app
};

}  // namespace tarvel
