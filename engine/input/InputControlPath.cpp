/*
 * Turns a binding path into a device, a control and, for sticks, a whole axis or one half of it,
 * then reads that control through Input. Parse lowercases the path, splits it after the first '>'
 * and resolves the rest by device, giving nullopt for whatever it does not know. Read looks only
 * at the fields that belong to the parsed device, so the others may keep their defaults. The
 * result keeps none of the text and can be read again in any frame.
 */
#include "engine/input/InputControlPath.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/input/Input.h"

namespace engine
{

namespace
{

std::string Lower(std::string_view text)
{
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct GamepadName
{
    std::string_view name;  // lower case
    GamepadControl control;
};
// Names are compared exactly with text already lowercased, so an entry with a capital letter would
// never match.
constexpr GamepadName kButtons[] = {
    {"buttonsouth", GamepadControl::ButtonSouth},
    {"buttoneast", GamepadControl::ButtonEast},
    {"buttonwest", GamepadControl::ButtonWest},
    {"buttonnorth", GamepadControl::ButtonNorth},
    {"leftshoulder", GamepadControl::LeftShoulder},
    {"rightshoulder", GamepadControl::RightShoulder},
    {"lefttrigger", GamepadControl::LeftTrigger},
    {"righttrigger", GamepadControl::RightTrigger},
    {"start", GamepadControl::Start},
    {"select", GamepadControl::Select},
};

}  // namespace

std::optional<InputControlPath> InputControlPath::Parse(std::string_view path)
{
    const std::string text = Lower(path);
    const size_t close = text.find('>');
    // The tests run in order, so the '/' is looked at only when a character follows the '>'. In
    // "<mouse>/leftbutton" close is 6, the device is characters 1 to 5 and the control starts at
    // 8.
    if (text.empty() || text[0] != '<' || close == std::string::npos || close + 1 >= text.size() ||
        text[close + 1] != '/')
        return std::nullopt;
    const std::string device = text.substr(1, close - 1);
    const std::string control = text.substr(close + 2);
    InputControlPath result;
    if (device == "keyboard")
    {
        // Lowercasing has turned "upArrow" into "uparrow", which still matches because KeyFromName
        // ignores case.
        const std::optional<Key> key = KeyFromName(control);
        if (!key)
            return std::nullopt;
        result.device_ = Device::Keyboard;
        result.key_ = *key;
        return result;
    }
    if (device == "mouse")
    {
        // The order is the button numbering of InputState (0 left, 1 right, 2 middle), so the
        // index found is stored as it is.
        static constexpr std::string_view kMouse[] = {"leftbutton", "rightbutton", "middlebutton"};
        for (int i = 0; i < 3; ++i)
            if (control == kMouse[i])
            {
                result.device_ = Device::Mouse;
                result.mouseButton_ = i;
                return result;
            }
        return std::nullopt;
    }
    if (device != "gamepad")
        return std::nullopt;
    result.device_ = Device::Gamepad;
    // Buttons and triggers leave part_ at Whole, so Read passes their value on unchanged.
    for (const GamepadName& button : kButtons)
        if (control == button.name)
        {
            result.control_ = button.control;
            return result;
        }
    // What is left must be a stick path with a second '/': "leftstick/up" splits into "leftstick"
    // and "up".
    const size_t slash = control.find('/');
    if (slash == std::string::npos)
        return std::nullopt;
    const std::string stick = control.substr(0, slash);
    const std::string part = control.substr(slash + 1);
    if (stick != "leftstick" && stick != "rightstick")
        return std::nullopt;
    const bool left = stick == "leftstick";
    const GamepadControl x = left ? GamepadControl::LeftStickX : GamepadControl::RightStickX;
    const GamepadControl y = left ? GamepadControl::LeftStickY : GamepadControl::RightStickY;
    // "x" and "y" keep the signed axis, while a direction picks an axis and one half of it: "down"
    // becomes the y axis with Part::Negative.
    if (part == "x" || part == "y")
        result.control_ = part == "x" ? x : y, result.part_ = Part::Whole;
    else if (part == "right" || part == "left")
        result.control_ = x, result.part_ = part == "right" ? Part::Positive : Part::Negative;
    else if (part == "up" || part == "down")
        result.control_ = y, result.part_ = part == "up" ? Part::Positive : Part::Negative;
    else
        return std::nullopt;
    return result;
}

float InputControlPath::Read() const
{
    switch (device_)
    {
        case Device::Keyboard:
            return Input::GetKey(key_) ? 1.0f : 0.0f;
        case Device::Mouse:
            return Input::GetMouseButton(mouseButton_) ? 1.0f : 0.0f;
        case Device::Gamepad:
            break;
    }
    const float value = Input::GamepadValue(control_);
    // With the axis at -0.7, Negative gives 0.7, Positive gives 0 and Whole gives -0.7, so
    // opposite directions never both read above 0.
    switch (part_)
    {
        case Part::Whole:
            return value;
        case Part::Positive:
            return std::max(value, 0.0f);
        case Part::Negative:
            return std::max(-value, 0.0f);
    }
    return 0.0f;
}

}  // namespace engine
