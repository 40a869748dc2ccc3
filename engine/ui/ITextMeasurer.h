// ITextMeasurer: font metrics for text layout; the renderer installs one that matches the font it draws.
#pragma once

namespace engine
{

// All values are in canvas units for the given font size (the em size).
class ITextMeasurer
{
public:
    virtual ~ITextMeasurer() = default;
    virtual float Advance(char32_t codepoint, float fontSize) const = 0;  // pen movement after the glyph
    virtual float Ascent(float fontSize) const = 0;                       // baseline to the top of a line
    virtual float Descent(float fontSize) const = 0;                      // baseline to the bottom, positive
    virtual float LineGap(float fontSize) const = 0;                      // extra space between lines
};

}  // namespace engine
