#include "vendors/apputility/AppUtilityStandIn.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"

namespace vendors
{

// Off the device the app's shared preferences are the settings store, so tests plant consent keys there.
std::string AppUtilityStandIn::GetPreferenceString(std::string_view key)
{
    calls_.Record("GetPreferenceString(" + std::string(key) + ")");
    return engine::SettingsStore::Current().GetString(key, "");
}

int AppUtilityStandIn::GetPreferenceInt(std::string_view key, int defaultValue)
{
    calls_.Record("GetPreferenceInt(" + std::string(key) + ", " + std::to_string(defaultValue) + ")");
    return engine::SettingsStore::Current().GetInt(key, defaultValue);
}

void AppUtilityStandIn::ForceCrash(std::string_view message)
{
    calls_.Record("ForceCrash(" + std::string(message) + ")");
    engine::Log::Error("ForceCrash: " + std::string(message));
    std::abort();
}

}  // namespace vendors
