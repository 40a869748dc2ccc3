// RGBA colour with one byte per channel, as vertex colours and images store it.
#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace engine
{

struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a)
    {
    }
    Color32(const Color& c);  // channels clamped to 0..1, scaled by 255 and rounded (half to even)

    operator Color() const;  // channel / 255

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace engine
