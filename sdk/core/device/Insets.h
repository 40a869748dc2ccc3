// Insets: pixel margins of the screen edges kept free for notches and system bars.
#pragma once

#include <string>

namespace tarvel
{

struct Insets
{
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Left = 0;

    static const Insets Zero;

    std::string ToString() const;  // "Top: {0}, Right: {1}, Bottom: {2}, Left: {3}"
    bool operator==(const Insets&) const = default;
};

inline constexpr Insets Insets::Zero{};

}  // namespace tarvel
