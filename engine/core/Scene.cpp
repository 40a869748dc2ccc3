/*
 * Copies the root list, so callers may change roots while looping.
 */
#include "engine/core/Scene.h"

namespace engine
{

std::vector<GameObject*> Scene::RootObjects() const
{
    return roots_;
}

}  // namespace engine
