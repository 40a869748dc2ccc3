/*
 * Registers both platforms' dev keys and purchase-connector switches under separate names,
 * whatever the platform; DevKey and IsPurchaseConnectorEnabled then pick the Android values for
 * their callers.
 */
#include "sdk/core/settings/AppsFlyerSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

void AppsFlyerSettings::Reflect(engine::TypeBuilder<AppsFlyerSettings>& t)
{
    t.Name("tarvel::AppsFlyerSettings");
    t.Field("_appsFlyerDevKey", &AppsFlyerSettings::appsFlyerDevKey_);
    t.Field("_appsFlyerAndroidDevKey", &AppsFlyerSettings::appsFlyerAndroidDevKey_);
    t.Field("_iosAppId", &AppsFlyerSettings::iosAppId_);
    t.Field("_purchaseConnectorEnabledAndroid", &AppsFlyerSettings::purchaseConnectorEnabledAndroid_);
    t.Field("_purchaseConnectorEnabledIos", &AppsFlyerSettings::purchaseConnectorEnabledIos_);
}

}  // namespace tarvel
