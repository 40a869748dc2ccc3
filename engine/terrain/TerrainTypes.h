// Registers the terrain types with the type registry.
#pragma once

namespace engine
{

void RegisterTerrainTypes();

}  // namespace engine
