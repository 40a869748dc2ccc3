// RegisterReflectTypes: registers the engine's own types: objects, components, the transform, the mesh
// holder and the asset bases.
#pragma once

namespace engine
{

void RegisterReflectTypes();  // calling it again is harmless

}  // namespace engine
