// CoreTypes: registers the SDK core's components, settings asset, records and enums with the
// engine's type registry (the UI types along with them); apps and tests call it before loading scenes or
// the settings asset.
#pragma once

namespace tarvel
{

void RegisterCoreTypes();

}  // namespace tarvel
