/*
 * Turns a label's string and settings into a cached TextLayout and picks the colour of each glyph.
 * Layout gathers the inputs that affect the result into a Key and rebuilds only when it differs
 * from the last one, so fields may be changed freely without marking anything dirty. The text
 * measurer is shared by all labels and forms part of that key.
 */
#include "engine/ui/Text.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ApproximateTextMeasurer.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

namespace
{

const ApproximateTextMeasurer kDefaultMeasurer;
// Not owned: the installed measurer must outlive its use by labels, or be reset with nullptr
// first.
const ITextMeasurer* installedMeasurer = nullptr;

}  // namespace

void Reflect(EnumBuilder<TextAlignment>& e)
{
    e.Name("engine::TextAlignment")
        .Value("TopLeft", TextAlignment::TopLeft)
        .Value("Top", TextAlignment::Top)
        .Value("TopRight", TextAlignment::TopRight)
        .Value("Left", TextAlignment::Left)
        .Value("Center", TextAlignment::Center)
        .Value("Right", TextAlignment::Right)
        .Value("BottomLeft", TextAlignment::BottomLeft)
        .Value("Bottom", TextAlignment::Bottom)
        .Value("BottomRight", TextAlignment::BottomRight);
}

void Text::Reflect(TypeBuilder<Text>& t)
{
    t.Base<Graphic>();
    // The lambda adapts SetText, which takes its string by value, to a const reference.
    t.Property("text", &Text::GetText, [](Text& self, const std::string& value) { self.SetText(value); });
    t.Field("fontSize", &Text::fontSize).Tooltip("canvas units per em");
    t.Field("alignment", &Text::alignment);
    t.Field("richText", &Text::richText);
    t.Field("enableWordWrapping", &Text::enableWordWrapping);
    t.Field("enableAutoSizing", &Text::enableAutoSizing);
    t.Field("fontSizeMin", &Text::fontSizeMin);
    t.Field("fontSizeMax", &Text::fontSizeMax);
    t.Field("sprites", &Text::sprites);
    t.Method("SetText", [](Text& self, const std::string& value) { self.SetText(value); });
}

// A new setting that affects layout must be compared here and filled in by Layout, or labels keep
// a stale result.
bool Text::Key::operator==(const Key& o) const
{
    const TextLayout::Settings& a = settings;
    const TextLayout::Settings& b = o.settings;
    return text == o.text && richText == o.richText && measurer == o.measurer && a.rect == b.rect &&
           a.fontSize == b.fontSize && a.alignment == b.alignment && a.wordWrap == b.wordWrap &&
           a.autoSize == b.autoSize && a.fontSizeMin == b.fontSizeMin && a.fontSizeMax == b.fontSizeMax;
}

// The returned reference points at the cached member, so a later call that rebuilds replaces its
// contents.
const TextLayout& Text::Layout()
{
    Key key;
    key.text = text_;
    key.richText = richText;
    key.measurer = &Measurer();
    RectTransform* rect = GetRectTransform();
    key.settings.rect = rect ? rect->GetRect() : Rect{};
    key.settings.fontSize = fontSize;
    key.settings.alignment = alignment;
    key.settings.wordWrap = enableWordWrapping;
    key.settings.autoSize = enableAutoSizing;
    key.settings.fontSizeMin = fontSizeMin;
    key.settings.fontSizeMax = fontSizeMax;
    // laidOut_ forces the first build even if the inputs happen to equal a default Key.
    if (!laidOut_ || !(key == key_))
    {
        layout_ = TextLayout::Build(RichText::Parse(text_, richText, fontSize), key.settings, *key.measurer);
        key_ = std::move(key);
        laidOut_ = true;
    }
    return layout_;
}

Vector2 Text::PreferredSize()
{
    // The rect and alignment stay at their defaults, since without wrapping or auto-size neither
    // affects the measured size. The cache is left untouched.
    TextLayout::Settings settings;
    settings.fontSize = fontSize;
    settings.wordWrap = false;
    return TextLayout::Build(RichText::Parse(text_, richText, fontSize), settings, Measurer()).size;
}

Color Text::GlyphColor(const TextLayout::Glyph& glyph) const
{
    const Color base = DrawColor();
    if (!glyph.colored)
        return base;
    Color c = glyph.color * Tint();
    // Replaces the alpha from the product above: a tag alpha of 0.5 on a label drawn at 0.8 gives
    // 0.4.
    c.a = glyph.color.a * base.a;
    return c;
}

void Text::SetMeasurer(const ITextMeasurer* measurer)
{
    // Labels notice the change on their next Layout call, because the key compares measurers by
    // address.
    installedMeasurer = measurer;
}

const ITextMeasurer& Text::Measurer()
{
    return installedMeasurer ? *installedMeasurer : kDefaultMeasurer;
}

}  // namespace engine
