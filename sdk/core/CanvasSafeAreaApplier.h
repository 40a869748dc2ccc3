// CanvasSafeAreaApplier: fits UI panels stretched over a canvas inside the screen's insets.
#pragma once

#include "engine/math/Vector2.h"
#include "sdk/core/Insets.h"
#include "sdk/core/InsetsType.h"

namespace tarvel
{

class CanvasSafeAreaApplier
{
public:
    struct PanelLayout
    {
        engine::Vector2 sizeDelta;         // canvas units
        engine::Vector2 anchoredPosition;  // canvas units
    };

    // sizeDelta = (-(l + r) / s, -(t + b) / s); anchoredPosition = ((l - r) / 2 / s, (b - t) / 2 / s).
    static PanelLayout ComputeLayout(const Insets& insets, float canvasScale);
};

}  // namespace tarvel
