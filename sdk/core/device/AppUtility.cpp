#include "sdk/core/device/AppUtility.h"

#include <cstdlib>

#include "vendors/Natives.h"

namespace tarvel
{

std::string AppUtility::GetCachedStringValue(std::string_view key) const
{
    return vendors::Natives::AppUtility()->GetPreferenceString(key);
}

int AppUtility::GetCachedIntValue(std::string_view key) const
{
    return vendors::Natives::AppUtility()->GetPreferenceInt(key, -1);
}

void AppUtility::ForceCrash(std::string_view message) const
{
    vendors::Natives::AppUtility()->ForceCrash(message);
    std::abort();  // an installed native that returns must still end the app
}

}  // namespace tarvel
