// Key: the keyboard keys the game and scripted sessions read, with their binding-path names.
#pragma once

#include <optional>
#include <string_view>

namespace engine
{

enum class Key
{
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    Count,  // number of keys, not a key
};

// The name used in binding paths ("<Keyboard>/w") and scripts: "a".."z", "0".."9", "space", "enter",
// "escape", "backspace", "tab", "upArrow", "downArrow", "leftArrow", "rightArrow", "leftShift", ...
std::string_view KeyName(Key key);
// Case-insensitive; also accepts "return", "esc", "up", "down", "left", "right" and "digit1" style names.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
