/*
 * Registers the ad result enum and the event override settings with the engine's type registry in
 * one call.
 */
#include "sdk/analytics/AnalyticsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/analytics/AdActionResultType.h"
#include "sdk/analytics/AnalyticsEventsOverrideSettings.h"

namespace tarvel
{

void RegisterAnalyticsTypes()
{
    engine::TypeRegistry::RegisterEnum<AdActionResultType>();
    engine::TypeRegistry::Register<AnalyticsEventsOverrideSettings>();
}

}  // namespace tarvel
