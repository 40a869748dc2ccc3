/*
 * Describes the overridable vendor modules to the type registry, pairing a text name with each
 * enum value.
 */
#include "sdk/analytics/core/AnalyticsOverridableModule.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

void Reflect(engine::EnumBuilder<AnalyticsOverridableModule>& e)
{
    e.Name("tarvel::AnalyticsOverridableModule");
    // The values are separate bits and may be combined: AppMetrica with Firebase is 1 | 4 = 5.
    e.Flags();
    e.Value("None", AnalyticsOverridableModule::None);
    e.Value("AppMetrica", AnalyticsOverridableModule::AppMetrica);
    e.Value("AppsFlyer", AnalyticsOverridableModule::AppsFlyer);
    e.Value("Firebase", AnalyticsOverridableModule::Firebase);
    e.Value("Orvanta", AnalyticsOverridableModule::Orvanta);
}

}  // namespace tarvel
