// Screen: the screen's size, safe area, density and orientation, as the UI and the game read them.
#pragma once

#include "engine/input/ScreenOrientation.h"
#include "engine/math/Rect.h"

namespace engine
{

// Values come from Input::State() (the window sets them; tests too); 1280 x 720 until told otherwise.
class Screen
{
public:
    static int Width();   // pixels
    static int Height();  // pixels
    // The part of the screen not covered by notches and system bars; pixels, y from the bottom.
    static Rect SafeArea();
    static float Dpi();
    // Portrait when the screen is taller than wide, else LandscapeLeft (a desktop cannot tell more).
    static ScreenOrientation Orientation();
    static float Brightness();  // 0..1; a desktop has no control over it and keeps what was set
    static void SetBrightness(float value);
};

}  // namespace engine
