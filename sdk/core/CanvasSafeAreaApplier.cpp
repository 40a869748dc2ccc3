/*
 * Converts insets into a stretched panel's size change and offset in canvas units.
 */
#include "sdk/core/CanvasSafeAreaApplier.h"

namespace tarvel
{

CanvasSafeAreaApplier::PanelLayout CanvasSafeAreaApplier::ComputeLayout(const Insets& insets,
                                                                        float canvasScale)
{
    const float left = static_cast<float>(insets.Left);
    const float right = static_cast<float>(insets.Right);
    const float top = static_cast<float>(insets.Top);
    const float bottom = static_cast<float>(insets.Bottom);
    PanelLayout layout;
    // Left 100, right 0, top 60, bottom 20 at scale 2 give a size of (-50, -40) and a position of
    // (25, -10). The scale must not be zero.
    layout.sizeDelta = engine::Vector2(-(left + right) / canvasScale, -(top + bottom) / canvasScale);
    layout.anchoredPosition =
        engine::Vector2((left - right) / 2.0f / canvasScale, (bottom - top) / 2.0f / canvasScale);
    return layout;
}

}  // namespace tarvel
