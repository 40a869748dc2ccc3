// ApproximateTextMeasurer: font-free text metrics close to a common sans-serif, for headless layout.
#pragma once

#include "engine/ui/ITextMeasurer.h"

namespace engine
{

// Widths by character class (narrow punctuation, lower case, upper case, digits, wide letters, space),
// ascent 0.93 em, descent 0.24 em, no line gap.
class ApproximateTextMeasurer : public ITextMeasurer
{
public:
    float Advance(char32_t codepoint, float fontSize) const override;
    float Ascent(float fontSize) const override;
    float Descent(float fontSize) const override;
    float LineGap(float fontSize) const override;
};

}  // namespace engine
