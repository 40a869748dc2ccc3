// RaycastResult: one UI graphic under a screen point, as pointer routing sees it.
#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine
{

struct RaycastResult
{
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the sorting root it belongs to
    int depth = 0;             // draw position inside that canvas (higher is on top)
};

}  // namespace engine
