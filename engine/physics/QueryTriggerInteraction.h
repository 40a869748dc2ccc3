// QueryTriggerInteraction: whether a ray, cast or overlap query reports trigger colliders.
#pragma once

namespace engine
{

enum class QueryTriggerInteraction
{
    Collide,  // triggers are hit like solid colliders (the default)
    Ignore,   // triggers are skipped
};

}  // namespace engine
