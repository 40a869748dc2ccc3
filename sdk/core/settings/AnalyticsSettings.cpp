/*
 * Combines the vendor switches into one answer and registers them by name, together with the
 * legacy event system choice. A new vendor needs its switch in both functions, or it is left out
 * of the answer or of the registration.
 */
#include "sdk/core/settings/AnalyticsSettings.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

bool AnalyticsSettings::IsAnyAnalyticsEnabled() const
{
    // useLegacyEventSystem_ is not a vendor and does not count: with it alone set, the result is
    // false.
    return isFacebookEnabled_ || isGameAnalyticsEnabled_ || isAppMetricaEnabled_ || isAppsFlyerEnabled_ ||
           isFirebaseEnabled_ || isOrvantaEnabled_;
}

void AnalyticsSettings::Reflect(engine::TypeBuilder<AnalyticsSettings>& t)
{
    t.Name("tarvel::AnalyticsSettings");
    t.Field("_useLegacyEventSystem", &AnalyticsSettings::useLegacyEventSystem_);
    t.Field("_isFacebookEnabled", &AnalyticsSettings::isFacebookEnabled_);
    t.Field("_isGameAnalyticsEnabled", &AnalyticsSettings::isGameAnalyticsEnabled_);
    t.Field("_isAppMetricaEnabled", &AnalyticsSettings::isAppMetricaEnabled_);
    t.Field("_isAppsFlyerEnabled", &AnalyticsSettings::isAppsFlyerEnabled_);
    t.Field("_isFirebaseEnabled", &AnalyticsSettings::isFirebaseEnabled_);
    t.Field("_isOrvantaEnabled", &AnalyticsSettings::isOrvantaEnabled_);
}

}  // namespace tarvel
