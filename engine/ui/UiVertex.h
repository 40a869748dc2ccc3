// UiVertex: one corner of a UI triangle, in the rect's local space with its sprite coordinate.
#pragma once

#include "engine/math/Vector2.h"

namespace engine
{

struct UiVertex
{
    Vector2 position;  // canvas units relative to the rect's pivot (RectTransform::LocalToScreen maps it)
    Vector2 uv;        // 0..1 across the sprite's region, (0, 0) bottom-left
};

}  // namespace engine
