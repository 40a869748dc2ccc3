// Registers the bodies, colliders and physics materials that scene and template files store.
#pragma once

namespace engine
{

void RegisterPhysicsTypes();

}  // namespace engine
