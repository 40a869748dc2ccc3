// DebugTypes: registers the debug panel's components.
#pragma once

namespace tarvel
{

void RegisterDebugTypes();

}  // namespace tarvel
