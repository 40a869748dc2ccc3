/*
 * Converts between float and byte colours; clamping before scaling keeps the rounded value within
 * 0..255, so the narrowing cast cannot wrap.
 */
#include "engine/math/Color32.h"

#include "engine/math/Mathf.h"

namespace engine
{

namespace
{
std::uint8_t ToByte(float channel)
{
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}
}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32::operator Color() const
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace engine
