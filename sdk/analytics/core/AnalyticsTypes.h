// AnalyticsTypes: registers the analytics module's data types with the type registry.
#pragma once

namespace tarvel
{

// Call once at start-up, after the SDK core's types; calling it again is harmless.
void RegisterAnalyticsTypes();

}  // namespace tarvel
