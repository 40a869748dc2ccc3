// SquareMeasurer: every character one unit wide per point of font size and a line of exactly the font
// size, so text layouts in tests can be reasoned about exactly.
#pragma once

#include "engine/ui/ITextMeasurer.h"

namespace uitest
{

class SquareMeasurer : public engine::ITextMeasurer
{
public:
    float Advance(char32_t, float fontSize) const override { return fontSize; }
    float Ascent(float fontSize) const override { return fontSize * 0.8f; }
    float Descent(float fontSize) const override { return fontSize * 0.2f; }
    float LineGap(float) const override { return 0; }
};

}  // namespace uitest
