// ScreenUtility: safe-area and system-bar insets and the display density, from the native screen utility.
#pragma once

#include "sdk/core/device/Insets.h"

namespace tarvel
{

class ScreenUtility
{
public:
    // The native safe-area insets, each side <= 0 replaced from the platform safe-area rectangle.
    Insets GetScreenInsets() const;
    Insets GetSystemBarsInsets() const;  // as the native side reports them
    float GetScreenScale() const;        // display density
};

}  // namespace tarvel
