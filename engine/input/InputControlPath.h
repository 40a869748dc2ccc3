// InputControlPath: a parsed binding path ("<Keyboard>/space", "<Gamepad>/rightTrigger") that reads its
// control.
#pragma once

#include <optional>
#include <string_view>

#include "engine/input/GamepadControl.h"
#include "engine/input/Key.h"

namespace engine
{

// Paths: "<Keyboard>/KEY" (names of KeyName), "<Mouse>/leftButton|rightButton|middleButton",
// "<Gamepad>/buttonSouth|buttonEast|buttonWest|buttonNorth|leftShoulder|rightShoulder|leftTrigger|
// rightTrigger|start|select", "<Gamepad>/leftStick/left|right|up|down|x|y" (and rightStick). Device and
// control names are case-insensitive.
class InputControlPath
{
public:
    static std::optional<InputControlPath> Parse(std::string_view path);

    // This frame's value: 1 or 0 for keys and buttons, 0..1 for triggers and stick directions, -1..1 for
    // a stick axis.
    float Read() const;

private:
    enum class Device
    {
        Keyboard,
        Mouse,
        Gamepad,
    };
    enum class Part
    {
        Whole,     // the axis as it is
        Positive,  // its positive half (right, up)
        Negative,  // its negative half, as a positive number (left, down)
    };
    Device device_ = Device::Keyboard;
    Key key_ = Key::A;
    int mouseButton_ = 0;
    GamepadControl control_ = GamepadControl::ButtonSouth;
    Part part_ = Part::Whole;
};

}  // namespace engine
