// Touch: one finger on the screen as seen in the current frame.
#pragma once

#include "engine/input/TouchPhase.h"
#include "engine/math/Vector2.h"

namespace engine
{

struct Touch
{
    int fingerId = 0;       // stable while the finger is down; the mouse is finger 0
    Vector2 position;       // pixels, origin bottom-left, y up
    Vector2 deltaPosition;  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
