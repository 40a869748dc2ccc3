// TextLayout: lines and glyph positions of a label's text inside its rect, with word wrap and auto-size.
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/ITextMeasurer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAlignment.h"

namespace engine
{

class TextLayout
{
public:
    struct Settings
    {
        Rect rect;  // the label's rect in its local space
        float fontSize = 36.0f;
        TextAlignment alignment = TextAlignment::TopLeft;
        bool wordWrap = true;
        bool autoSize = false;  // the largest size in [fontSizeMin, fontSizeMax] that fits the rect
        float fontSizeMin = 18.0f;
        float fontSizeMax = 72.0f;
    };
    struct Glyph
    {
        char32_t codepoint = 0;  // 0 for an inline sprite
        int sprite = -1;
        Vector2 origin;  // pen position on the baseline, in the rect's local space
        float advance = 0.0f;
        float fontSize = 0.0f;
        Rect spriteBox;  // where an inline sprite is drawn (local space)
        bool colored = false;
        Color color;
    };
    struct Line
    {
        int firstGlyph = 0;
        int glyphCount = 0;
        float width = 0.0f;     // without trailing spaces
        float baseline = 0.0f;  // y in the rect's local space
        float ascent = 0.0f;
        float descent = 0.0f;
    };

    // Breaks at '\n', and with word wrap before a word that would cross the rect's right edge (a word
    // longer than the width breaks between characters). Spaces that end a wrapped line are dropped.
    static TextLayout Build(const std::vector<RichText::Glyph>& glyphs, const Settings& settings,
                            const ITextMeasurer& measurer);

    std::vector<Glyph> glyphs;  // the drawn glyphs (spaces included, line breaks not)
    std::vector<Line> lines;
    float fontSize = 0.0f;  // the size used (differs from the setting with auto-size)
    Vector2 size;           // width of the longest line, height of all lines
    bool fits = true;       // every line within the rect's width and all lines within its height

    int LineCount() const { return static_cast<int>(lines.size()); }

private:
    static TextLayout BuildAtSize(const std::vector<RichText::Glyph>& glyphs, const Settings& settings,
                                  float fontSize, const ITextMeasurer& measurer);
};

}  // namespace engine
