// RichText: splits a label's text into styled glyphs, reading the <color>, <size> and <sprite> tags.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine
{

// Tags: <color=#RRGGBB> / <color=#RRGGBBAA> ... </color>, <size=N> (font units), <size=N%>,
// <size=+N> / <size=-N> ... </size>, and the inline sprites <sprite=N> and <sprite index=N>, each one
// glyph. Tags nest; a closing tag restores the value before its opening tag. Anything else in angle
// brackets (an unknown or malformed tag) stays as text, as does every tag when rich text is off.
class RichText
{
public:
    struct Glyph
    {
        char32_t codepoint = 0;   // the character; 0 for an inline sprite
        int sprite = -1;          // inline sprite index, -1 for a character
        float sizeFactor = 1.0f;  // font size relative to the label's own size
        bool colored = false;     // a <color> tag applies
        Color color;              // its colour
    };

    // UTF-8 in (invalid bytes become U+FFFD); baseFontSize converts absolute <size> values.
    static std::vector<Glyph> Parse(std::string_view utf8, bool richText, float baseFontSize);
    // The text without the tags that Parse reads (sprites as U+FFFC), UTF-8.
    static std::string StripTags(std::string_view utf8);
};

}  // namespace engine
