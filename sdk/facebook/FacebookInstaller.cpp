/*
 * Builds the installer on the Facebook part of the shared settings, or on null when there are no
 * settings.
 */
#include "sdk/facebook/FacebookInstaller.h"

#include "sdk/core/settings/Settings.h"

namespace tarvel
{

namespace
{

std::shared_ptr<FacebookSDKSettings> SettingsRecord()
{
    std::shared_ptr<Settings> settings = Settings::Instance();
    if (!settings)
        return nullptr;
    // This aliasing pointer points at the sub-record but shares ownership of the whole Settings
    // object, keeping it alive.
    return std::shared_ptr<FacebookSDKSettings>(settings, &settings->FacebookSDKSettings());
}

}  // namespace

FacebookInstaller::FacebookInstaller() : AbstractAnalyticsInstaller(SettingsRecord()) {}

}  // namespace tarvel
