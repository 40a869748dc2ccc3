/*
 * Parses and prints hex colour text and supplies blending, indexed access and approximate equality
 * for float colours. Text passes through bytes in both directions: FromHtml assembles four byte
 * values and lets Color32 turn them into floats, while ToHtml lets Color32 clamp and round before
 * it prints hex digits. The compound assignments reuse the free operators, so each formula has one
 * definition.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"

namespace engine
{

namespace
{

// Returns -1 for a character that is not a hex digit, which FromHtml takes as the signal to reject
// the text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

float& Color::operator[](int i)
{
    switch (i)
    {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw std::out_of_range("Color index " + std::to_string(i) + " is not 0..3");
    }
}

float Color::operator[](int i) const
{
    // The cast lets both overloads share one range check; the reference is only read here.
    return const_cast<Color&>(*this)[i];
}

Color Color::Lerp(const Color& a, const Color& b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::FromHtml(std::string_view text, Color& out)
{
    if (text.empty() || text[0] != '#')
    {
        return false;
    }
    const std::string_view hex = text.substr(1);
    int digits[8];
    // Stopping at 8 keeps writes inside the array; longer text gets through this loop and is
    // refused by the length tests below.
    for (std::size_t i = 0; i < hex.size() && i < 8; ++i)
    {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0)
        {
            return false;
        }
    }
    int channels[4] = {0, 0, 0, 255};
    if (hex.size() == 3 || hex.size() == 4)
    {
        // Short form: each digit is doubled, "#F80" == "#FF8800".
        for (std::size_t i = 0; i < hex.size(); ++i)
        {
            // Multiplying by 17 is d * 16 + d, so 8 becomes 136 (0x88).
            channels[i] = digits[i] * 17;
        }
    }
    else if (hex.size() == 6 || hex.size() == 8)
    {
        for (std::size_t i = 0; i < hex.size() / 2; ++i)
        {
            channels[i] = digits[2 * i] * 16 + digits[2 * i + 1];
        }
    }
    else
    {
        return false;
    }
    // Assigned only after every check has passed, so a failed parse cannot leave a partial colour.
    out = Color32(static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                  static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[3]));
    return true;
}

std::string Color::ToHtml(bool withAlpha) const
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const Color32 c(*this);
    const std::uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    std::string text = "#";
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i)
    {
        // High half first: 200 splits into 12 and 8, printed as "C8".
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0xF];
    }
    return text;
}

Color& Color::operator+=(const Color& o)
{
    return *this = *this + o;
}

Color& Color::operator-=(const Color& o)
{
    return *this = *this - o;
}

Color& Color::operator*=(float s)
{
    return *this = *this * s;
}

Color& Color::operator/=(float s)
{
    return *this = *this / s;
}

bool operator==(const Color& a, const Color& b)
{
    // Comparing squared lengths avoids a square root. A NaN channel makes the result false, even
    // for a colour compared with itself.
    const Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a <
           Mathf::kNormalizeEpsilon * Mathf::kNormalizeEpsilon;
}

}  // namespace engine
