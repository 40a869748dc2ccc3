// Text: a text label with rich-text tags, inline sprites, alignment, wrapping and auto-size.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/ITextMeasurer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextLayout.h"

namespace engine
{

template <class T>
class TypeBuilder;

class Text : public Graphic
{
public:
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool richText = true;
    bool enableWordWrapping = true;
    bool enableAutoSizing = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    std::vector<std::shared_ptr<Sprite>> sprites;  // what <sprite=N> draws

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // Laid out for the current text, settings, rect and measurer (recomputed only when one changed).
    const TextLayout& Layout();
    int LineCount() { return Layout().LineCount(); }
    float ActualFontSize() { return Layout().fontSize; }
    // Width and height the text takes at fontSize without wrapping limits (for size fitting).
    Vector2 PreferredSize();
    // A glyph's colour: its <color> tag (alpha times the label's) or the label's draw colour.
    Color GlyphColor(const TextLayout::Glyph& glyph) const;

    // Metrics for every label; nullptr restores the approximate default. The renderer sets its font's.
    static void SetMeasurer(const ITextMeasurer* measurer);
    static const ITextMeasurer& Measurer();

    static void Reflect(TypeBuilder<Text>& t);

private:
    struct Key
    {
        std::string text;
        TextLayout::Settings settings;
        bool richText = true;
        const ITextMeasurer* measurer = nullptr;
        bool operator==(const Key& other) const;
    };
    std::string text_;
    Key key_;
    bool laidOut_ = false;
    TextLayout layout_;
};

}  // namespace engine
