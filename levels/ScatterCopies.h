// ScatterCopies: what the scenery scatterers share: where their copies go, their seeded random ranges
// and the clearing of everything they placed.
#pragma once

#include <vector>

#include "engine/base/SubtractiveRandom.h"
#include "engine/core/Ref.h"

namespace engine
{
class GameObject;
class Transform;
}  // namespace engine

namespace levels
{

// The container when one is set, else the scatterer's own transform.
engine::Transform& ScatterParent(const engine::Ref<engine::Transform>& container, engine::Transform& own);

// A float between min and max from the scatterer's seeded sequence.
float RandomRange(engine::SubtractiveRandom& random, float min, float max);

// Destroys the recorded copies, then every child of the parent: the container is the tool's own, so
// hand-placed children go too.
void ClearScattered(std::vector<engine::Ref<engine::GameObject>>& spawned, engine::Transform& parent);

}  // namespace levels
