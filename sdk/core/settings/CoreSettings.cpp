/*
 * Registers the module switches by name and lets the debug switch change at run time with an event
 * for listeners.
 */
#include "sdk/core/settings/CoreSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

void CoreSettings::SetIsDebugEnabled(bool enabled)
{
    // Setting the same value again raises no event.
    if (enabled == isDebugEnabled_)
    {
        return;
    }
    // Stored first, so a handler that reads IsDebugEnabled gets the new value.
    isDebugEnabled_ = enabled;
    onDebugAvailabilityStatusChanged_.Invoke(enabled);
}

void CoreSettings::Reflect(engine::TypeBuilder<CoreSettings>& t)
{
    t.Name("tarvel::CoreSettings");
    t.Field("_isPrivacyPolicyEnabled", &CoreSettings::isPrivacyPolicyEnabled_);
    t.Field("_isAttEnabled", &CoreSettings::isAttEnabled_);
    t.Field("_isAnalyticsEnabled", &CoreSettings::isAnalyticsEnabled_);
    t.Field("_isAdvertisingEnabled", &CoreSettings::isAdvertisingEnabled_);
    t.Field("_useInAppWebPresenter", &CoreSettings::useInAppWebPresenter_);
    t.Field("_isInAppPurchaseEnabled", &CoreSettings::isInAppPurchaseEnabled_);
    t.Field("_isDebugEnabled", &CoreSettings::isDebugEnabled_);
}

}  // namespace tarvel
