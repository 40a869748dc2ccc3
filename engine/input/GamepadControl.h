// GamepadControl: the one-dimensional gamepad controls input bindings read (sticks as two axes).
#pragma once

namespace engine
{

enum class GamepadControl
{
    ButtonSouth,
    ButtonEast,
    ButtonWest,
    ButtonNorth,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,   // 0..1
    RightTrigger,  // 0..1
    Start,
    Select,
    LeftStickX,  // -1 (left) .. 1 (right)
    LeftStickY,  // -1 (down) .. 1 (up)
    RightStickX,
    RightStickY,
    Count,  // number of controls, not a control
};

}  // namespace engine
