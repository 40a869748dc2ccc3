/*
 * Places parsed glyphs into lines inside a rect, in a space where y grows upwards. Build chooses
 * the font size, trying several when auto-size is on, and BuildAtSize does a full layout for each
 * one. That works in three passes: break the source into index ranges, measure the lines and the
 * block, then position glyphs from the top down. Later passes reuse the advances and ranges of the
 * first, so the source must not change in between.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine
{

namespace
{

constexpr float kTolerance = 0.01f;  // canvas units a line may exceed its rect by and still fit

bool IsSpace(const RichText::Glyph& g)
{
    return g.sprite < 0 && (g.codepoint == U' ' || g.codepoint == U'\t');
}

}  // namespace

TextLayout TextLayout::Build(const std::vector<RichText::Glyph>& glyphs, const Settings& settings,
                             const ITextMeasurer& measurer)
{
    if (!settings.autoSize)
        return BuildAtSize(glyphs, settings, settings.fontSize, measurer);
    // The limits may be given in either order.
    const float low = std::min(settings.fontSizeMin, settings.fontSizeMax);
    const float high = std::max(settings.fontSizeMin, settings.fontSizeMax);
    // The largest size is tried first, so text with room to spare costs a single layout.
    TextLayout best = BuildAtSize(glyphs, settings, high, measurer);
    if (best.fits)
        return best;
    TextLayout smallest = BuildAtSize(glyphs, settings, low, measurer);
    // Even the smallest size overflows, so it is returned with fits false and the caller can tell.
    if (!smallest.fits)
        return smallest;
    best = std::move(smallest);
    // The largest fitting size, to a hundredth of a unit (fitting grows monotonically as the size shrinks).
    float fit = low;
    float fail = high;
    // Bisection keeps two facts: best is the layout at size fit and it fits, while fail doesn't.
    // From 18..72 the first try is 45, and 13 halvings bring the gap of 54 below 0.01.
    while (fail - fit > 0.01f)
    {
        const float mid = (fit + fail) * 0.5f;
        TextLayout attempt = BuildAtSize(glyphs, settings, mid, measurer);
        if (attempt.fits)
        {
            fit = mid;
            best = std::move(attempt);
        }
        else
            fail = mid;
    }
    return best;
}

TextLayout TextLayout::BuildAtSize(const std::vector<RichText::Glyph>& source, const Settings& settings,
                                   float fontSize, const ITextMeasurer& measurer)
{
    TextLayout layout;
    layout.fontSize = fontSize;
    const Rect& rect = settings.rect;
    // A rect without width can't guide wrapping, so its text breaks only at line-break characters.
    const bool wrap = settings.wordWrap && rect.width > 0;

    // Pass 1: advances and line breaks, as ranges of `source` (line-break characters left out).
    struct Range
    {
        size_t begin;
        size_t end;
    };
    std::vector<float> advance(source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i)
    {
        const RichText::Glyph& g = source[i];
        const float size = fontSize * g.sizeFactor;
        // An inline sprite is a square as tall as the ascent plus descent at its size, so its
        // advance equals its height.
        advance[i] = g.sprite >= 0 ? measurer.Ascent(size) + measurer.Descent(size)
                                   : measurer.Advance(g.codepoint, size);
    }
    std::vector<Range> ranges;
    size_t lineStart = 0;
    float pen = 0.0f;
    for (size_t i = 0; i < source.size(); ++i)
    {
        const RichText::Glyph& g = source[i];
        if (g.sprite < 0 && g.codepoint == U'\n')
        {
            ranges.push_back({lineStart, i});
            lineStart = i + 1;
            pen = 0.0f;
            continue;
        }
        // Spaces never start a wrap, so they may hang past the edge. Requiring i > lineStart
        // leaves at least one glyph on each line, even one wider than the rect.
        if (wrap && !IsSpace(g) && pen + advance[i] > rect.width + kTolerance && i > lineStart)
        {
            // Break after the last space of the line when there is a word before it, else before this glyph.
            size_t breakAt = i;
            // With unit advances and width 4, "ab cd" overflows at 'd' (i = 4). The scan finds the
            // space at index 2 and sets breakAt to 3, so "cd" moves down together.
            for (size_t j = i; j > lineStart; --j)
                if (IsSpace(source[j - 1]))
                {
                    // Breaking after spaces that only indent the line would leave a blank line, so
                    // in that case the word is split at i instead.
                    bool wordBefore = false;
                    for (size_t k = lineStart; k + 1 < j; ++k)
                        wordBefore = wordBefore || !IsSpace(source[k]);
                    if (wordBefore)
                        breakAt = j;
                    break;
                }
            ranges.push_back({lineStart, breakAt});
            lineStart = breakAt;
            pen = 0.0f;
            // Glyphs carried over to the new line have already been visited, so their advances are
            // added back to the pen here.
            for (size_t k = lineStart; k < i; ++k)
                pen += advance[k];
        }
        pen += advance[i];
    }
    // Text ending in a line break gets an empty last line: "a\n" gives the ranges 0..1 and 2..2.
    // Empty text gives no lines.
    if (lineStart < source.size() ||
        (!source.empty() && source.back().sprite < 0 && source.back().codepoint == U'\n'))
        ranges.push_back({lineStart, source.size()});

    // Pass 2: line metrics and the block's size.
    float height = 0.0f;
    float width = 0.0f;
    std::vector<float> gaps;
    for (size_t l = 0; l < ranges.size(); ++l)
    {
        const Range& range = ranges[l];
        Line line;
        float maxSize = 0.0f;
        float lineWidth = 0.0f;
        float visibleWidth = 0.0f;
        for (size_t i = range.begin; i < range.end; ++i)
        {
            maxSize = std::max(maxSize, fontSize * source[i].sizeFactor);
            lineWidth += advance[i];
            // Updated only at non-spaces, so leading and inner spaces count but trailing ones
            // don't.
            if (!IsSpace(source[i]))
                visibleWidth = lineWidth;
        }
        // An empty line has no glyph to set its height, so it takes that of the base size.
        if (maxSize <= 0.0f)
            maxSize = fontSize;
        line.ascent = measurer.Ascent(maxSize);
        line.descent = measurer.Descent(maxSize);
        line.width = visibleWidth;
        gaps.push_back(measurer.LineGap(maxSize));
        // Gaps count only between lines; the last line's gap is left out of the block height.
        height += line.ascent + line.descent + (l + 1 < ranges.size() ? gaps.back() : 0.0f);
        width = std::max(width, visibleWidth);
        layout.lines.push_back(line);
    }
    layout.size = {width, height};
    layout.fits = width <= rect.width + kTolerance && height <= rect.height + kTolerance;

    // Pass 3: positions.
    float top;
    switch (settings.alignment)
    {
        case TextAlignment::Left:
        case TextAlignment::Center:
        case TextAlignment::Right:
            // Centres the block on the rect's middle: with y = -50, height 100 and a block 40
            // high, top is 20 and the text ends at -20.
            top = rect.y + rect.height * 0.5f + height * 0.5f;
            break;
        case TextAlignment::BottomLeft:
        case TextAlignment::Bottom:
        case TextAlignment::BottomRight:
            top = rect.YMin() + height;
            break;
        default:
            top = rect.YMax();
            break;
    }
    float y = top;
    for (size_t l = 0; l < ranges.size(); ++l)
    {
        Line& line = layout.lines[l];
        line.baseline = y - line.ascent;
        // Moves down to the next line's top, in step with the height summed in pass 2.
        y -= line.ascent + line.descent + gaps[l];
        float x;
        switch (settings.alignment)
        {
            case TextAlignment::Top:
            case TextAlignment::Center:
            case TextAlignment::Bottom:
                // Uses the width without trailing spaces, so a space hanging at a wrap doesn't
                // shift the visible text.
                x = rect.x + (rect.width - line.width) * 0.5f;
                break;
            case TextAlignment::TopRight:
            case TextAlignment::Right:
            case TextAlignment::BottomRight:
                x = rect.XMax() - line.width;
                break;
            default:
                x = rect.XMin();
                break;
        }
        // Lines refer to glyphs by index into the shared list, so this is taken before the line's
        // glyphs are appended.
        line.firstGlyph = static_cast<int>(layout.glyphs.size());
        for (size_t i = ranges[l].begin; i < ranges[l].end; ++i)
        {
            const RichText::Glyph& g = source[i];
            Glyph placed;
            placed.codepoint = g.codepoint;
            placed.sprite = g.sprite;
            placed.origin = {x, line.baseline};
            placed.advance = advance[i];
            placed.fontSize = fontSize * g.sizeFactor;
            placed.colored = g.colored;
            placed.color = g.color;
            // The box starts one descent below the baseline, and its side equals the advance, so
            // it reaches exactly up to the ascent.
            if (g.sprite >= 0)
                placed.spriteBox =
                    Rect(x, line.baseline - measurer.Descent(placed.fontSize), advance[i], advance[i]);
            layout.glyphs.push_back(placed);
            x += advance[i];
        }
        line.glyphCount = static_cast<int>(layout.glyphs.size()) - line.firstGlyph;
    }
    return layout;
}

}  // namespace engine
