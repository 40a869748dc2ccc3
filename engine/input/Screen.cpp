/*
 * Answers screen queries from the state held by Input, so a change there shows on the next call.
 * Only the brightness is kept here, one value for the whole program.
 */
#include "engine/input/Screen.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine
{

namespace
{
float brightness = 1.0f;
}

int Screen::Width()
{
    return Input::State().ScreenWidth();
}

int Screen::Height()
{
    return Input::State().ScreenHeight();
}

Rect Screen::SafeArea()
{
    return Input::State().SafeArea();
}

float Screen::Dpi()
{
    return Input::State().Dpi();
}

ScreenOrientation Screen::Orientation()
{
    // A square screen counts as landscape.
    return Height() > Width() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

float Screen::Brightness()
{
    return brightness;
}

void Screen::SetBrightness(float value)
{
    brightness = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace engine
