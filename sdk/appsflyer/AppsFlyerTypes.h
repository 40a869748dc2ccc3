// AppsFlyerTypes: registers the attribution module's component types.
#pragma once

namespace tarvel
{
void RegisterAppsFlyerTypes();
}  // namespace tarvel
