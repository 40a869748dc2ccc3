/*
 * Maps keys to names and names back to keys. KeyName indexes a table laid out in enum order, and
 * KeyFromName searches that table and then a list of aliases, so the name of a real key leads back
 * to it.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine
{

namespace
{

// The position is the key's enum value, so a new key needs its name at the same place here. Too
// many names fail to compile, but too few leave empty names at the end.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "a",         "b",       "c",         "d",         "e",          "f",         "g",          "h",
    "i",         "j",       "k",         "l",         "m",          "n",         "o",          "p",
    "q",         "r",       "s",         "t",         "u",          "v",         "w",          "x",
    "y",         "z",       "0",         "1",         "2",          "3",         "4",          "5",
    "6",         "7",       "8",         "9",         "space",      "enter",     "escape",     "backspace",
    "tab",       "upArrow", "downArrow", "leftArrow", "rightArrow", "leftShift", "rightShift", "leftCtrl",
    "rightCtrl", "leftAlt", "rightAlt",
};

struct Alias
{
    std::string_view name;
    Key key;
};
// Aliases are accepted on input only: "return" gives Key::Enter, whose KeyName is "enter".
constexpr Alias kAliases[] = {
    {"return", Key::Enter},   {"esc", Key::Escape},     {"up", Key::UpArrow},
    {"down", Key::DownArrow}, {"left", Key::LeftArrow}, {"right", Key::RightArrow},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    // Equal lengths also let the loop index b by a's size.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyName(Key key)
{
    const auto index = static_cast<size_t>(key);
    // Key::Count and other values outside the table give "?".
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name)
{
    // "digit7" is cut to "7" and found in the table, while "digit" and "digit10" stay whole and
    // match nothing. The length test comes first so that name[5] exists.
    if (name.size() == 6 && EqualsIgnoreCase(name.substr(0, 5), "digit") &&
        std::isdigit(static_cast<unsigned char>(name[5])))
        name = name.substr(5);
    for (size_t i = 0; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(name, kNames[i]))
            return static_cast<Key>(i);
    for (const Alias& alias : kAliases)
        if (EqualsIgnoreCase(name, alias.name))
            return alias.key;
    return std::nullopt;
}

}  // namespace engine
