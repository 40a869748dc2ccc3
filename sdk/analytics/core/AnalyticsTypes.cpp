/*
 * Registers the ad action result enum and the event override settings, making both known to the
 * type registry.
 */
#include "sdk/analytics/core/AnalyticsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/analytics/ads/AdActionResultType.h"
#include "sdk/analytics/core/AnalyticsEventsOverrideSettings.h"

namespace tarvel
{

void RegisterAnalyticsTypes()
{
    engine::TypeRegistry::RegisterEnum<AdActionResultType>();
    engine::TypeRegistry::Register<AnalyticsEventsOverrideSettings>();
}

}  // namespace tarvel
