/*
 * Reads insets and density from the native layer on each call and stores nothing, so results
 * follow the screen's present state.
 */
#include "sdk/core/device/ScreenUtility.h"

#include "vendors/Natives.h"

namespace tarvel
{

Insets ScreenUtility::GetScreenInsets() const
{
    const vendors::NativeInsets native = vendors::Natives::ScreenUtility()->GetSafeAreaInsets();
    const auto screen = vendors::Natives::Screen();
    const engine::Rect safeArea = screen->SafeArea();
    const float width = static_cast<float>(screen->Width());
    const float height = static_cast<float>(screen->Height());
    // Sides the native side does not report (0 or less) come from the platform's safe-area rectangle.
    Insets insets;
    // The safe area's y counts from the bottom edge, so the top margin is what remains above it:
    // height 2400, y 60 and safe height 2240 give Top 100 and Bottom 60. The cast drops fractions
    // of a pixel.
    insets.Top = native.top > 0 ? native.top : static_cast<int>(height - safeArea.y - safeArea.height);
    insets.Right = native.right > 0 ? native.right : static_cast<int>(width - safeArea.x - safeArea.width);
    insets.Bottom = native.bottom > 0 ? native.bottom : static_cast<int>(safeArea.y);
    insets.Left = native.left > 0 ? native.left : static_cast<int>(safeArea.x);
    return insets;
}

Insets ScreenUtility::GetSystemBarsInsets() const
{
    const vendors::NativeInsets native = vendors::Natives::ScreenUtility()->GetSystemBarsInsets();
    // The values must follow the field order of Insets: top, right, bottom, left.
    return Insets{native.top, native.right, native.bottom, native.left};
}

float ScreenUtility::GetScreenScale() const
{
    return vendors::Natives::ScreenUtility()->GetDensity();
}

}  // namespace tarvel
