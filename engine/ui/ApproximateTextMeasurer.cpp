/*
 * Estimates text metrics as fixed fractions of the font size, so each result scales linearly with
 * it and needs no font.
 */
#include "engine/ui/ApproximateTextMeasurer.h"

#include <string_view>

namespace engine
{

namespace
{

bool In(std::u32string_view set, char32_t c)
{
    return set.find(c) != std::u32string_view::npos;
}

}  // namespace

float ApproximateTextMeasurer::Advance(char32_t c, float fontSize) const
{
    // The first match wins, so the special sets must come before the letter ranges: 'I' at size 20
    // is 5.6 wide, not the 14 of other capitals. Code points from 0x80 up share one width.
    float em;
    if (c == U' ')
        em = 0.32f;
    else if (In(U"il.,:;!|'`jI", c))
        em = 0.28f;
    else if (In(U"ftr()[]{}", c))
        em = 0.38f;
    else if (In(U"mwMW", c))
        em = 0.9f;
    else if (c >= U'0' && c <= U'9')
        em = 0.64f;
    else if (c >= U'A' && c <= U'Z')
        em = 0.7f;
    else if (c >= U'a' && c <= U'z')
        em = 0.6f;
    else if (c < 0x80)
        em = 0.5f;
    else
        em = 0.62f;
    return em * fontSize;
}

float ApproximateTextMeasurer::Ascent(float fontSize) const
{
    return 0.93f * fontSize;
}

float ApproximateTextMeasurer::Descent(float fontSize) const
{
    return 0.24f * fontSize;
}

float ApproximateTextMeasurer::LineGap(float) const
{
    return 0.0f;
}

}  // namespace engine
