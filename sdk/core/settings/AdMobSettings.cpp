/*
 * Registers both platforms' app ids by name; Reflect is a member, so it can reach the private
 * strings.
 */
#include "sdk/core/settings/AdMobSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

void AdMobSettings::Reflect(engine::TypeBuilder<AdMobSettings>& t)
{
    t.Name("tarvel::AdMobSettings");
    t.Field("_adMobIosAppID", &AdMobSettings::adMobIosAppID_);
    t.Field("_aDMobAndroidAppId", &AdMobSettings::aDMobAndroidAppId_);
}

}  // namespace tarvel
