/*
 * Turns UTF-8 label text into a flat list of glyphs, each carrying the size and colour already
 * resolved for it. Parse decodes everything to code points, then walks them once and offers each
 * bracketed run to ApplyTag, which changes the Style stacks, emits a sprite glyph or refuses. A
 * refused run is kept as ordinary characters. StripTags goes through Parse too, so both agree on
 * what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <string>

#include "engine/base/Utf16.h"

namespace engine
{

namespace
{

// Longest text allowed between the brackets; it also bounds the scan that follows a stray '<'.
constexpr size_t kMaxTagLength = 64;

std::string Ascii(const std::u32string& text, size_t begin, size_t end)
{
    std::string out;
    for (size_t i = begin; i < end; ++i)
    {
        if (text[i] > 0x7F)
            return {};  // tags are plain ASCII; anything else is text
        out.push_back(static_cast<char>(text[i]));
    }
    return out;
}

// The whole string must be a number: from_chars stops at the first character it cannot use, so
// "12px" reads 12 but fails the ptr == end test.
bool ParseFloat(std::string_view text, float& out)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseInt(std::string_view text, int& out)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Negative values are refused because -1 in Glyph::sprite marks an ordinary character.
    return ec == std::errc() && ptr == end && out >= 0;
}

std::string_view Unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The last entry of each stack is in force; an empty stack means the label's own colour or size.
struct Style
{
    std::vector<Color> colors;
    std::vector<float> sizes;
};

// Applies a tag's meaning; false leaves it as text.
bool ApplyTag(const std::string& tag, float baseFontSize, Style& style, std::vector<RichText::Glyph>& out)
{
    if (tag == "/color")
    {
        // A closing tag with nothing open is still consumed, so it does not show up as text.
        if (!style.colors.empty())
            style.colors.pop_back();
        return true;
    }
    if (tag == "/size")
    {
        if (!style.sizes.empty())
            style.sizes.pop_back();
        return true;
    }
    if (tag.rfind("color=", 0) == 0)
    {
        Color c;
        if (!Color::FromHtml(Unquote(std::string_view(tag).substr(6)), c))
            return false;
        style.colors.push_back(c);
        return true;
    }
    if (tag.rfind("size=", 0) == 0)
    {
        std::string_view v = Unquote(std::string_view(tag).substr(5));
        // Factors are relative to the label's size. With a base of 36, size=72 gives 2.0; nested
        // inside that, 50% gives 1.0 and +18 gives 2.5. Only the percentage form works without a
        // positive base size; the other two then stay text.
        const float current = style.sizes.empty() ? 1.0f : style.sizes.back();
        float number = 0;
        float factor;
        if (!v.empty() && v.back() == '%')
        {
            if (!ParseFloat(v.substr(0, v.size() - 1), number))
                return false;
            factor = current * number / 100.0f;
        }
        else if (!v.empty() && (v.front() == '+' || v.front() == '-'))
        {
            if (!ParseFloat(v.substr(1), number) || baseFontSize <= 0)
                return false;
            factor = current + (v.front() == '+' ? number : -number) / baseFontSize;
        }
        else
        {
            if (!ParseFloat(v, number) || baseFontSize <= 0)
                return false;
            factor = number / baseFontSize;
        }
        style.sizes.push_back(factor > 0 ? factor : 0.0f);
        return true;
    }
    int index = -1;
    if (tag.rfind("sprite=", 0) == 0)
    {
        if (!ParseInt(Unquote(std::string_view(tag).substr(7)), index))
            return false;
    }
    else if (tag.rfind("sprite index=", 0) == 0)
    {
        if (!ParseInt(Unquote(std::string_view(tag).substr(13)), index))
            return false;
    }
    else
        return false;
    RichText::Glyph g;
    g.sprite = index;
    // A sprite takes the current size but not the current colour.
    g.sizeFactor = style.sizes.empty() ? 1.0f : style.sizes.back();
    out.push_back(g);
    return true;
}

}  // namespace

std::vector<RichText::Glyph> RichText::Parse(std::string_view utf8, bool richText, float baseFontSize)
{
    std::u32string text;
    for (size_t pos = 0; pos < utf8.size();)
        text.push_back(Utf16::DecodeUtf8(utf8, pos));

    std::vector<Glyph> out;
    Style style;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (richText && text[i] == U'<')
        {
            size_t close = i + 1;
            // Stopping at another '<' lets a later tag be read: in "a < b</color>" the first '<'
            // becomes text and the closing tag is still found.
            while (close < text.size() && close - i <= kMaxTagLength && text[close] != U'>' &&
                   text[close] != U'<')
                ++close;
            if (close < text.size() && text[close] == U'>')
            {
                const std::string tag = Ascii(text, i + 1, close);
                if (!tag.empty() && ApplyTag(tag, baseFontSize, style, out))
                {
                    i = close;
                    continue;
                }
            }
        }
        Glyph g;
        g.codepoint = text[i];
        g.sizeFactor = style.sizes.empty() ? 1.0f : style.sizes.back();
        if (!style.colors.empty())
        {
            g.colored = true;
            g.color = style.colors.back();
        }
        out.push_back(g);
    }
    return out;
}

std::string RichText::StripTags(std::string_view utf8)
{
    std::string out;
    // The size only has to be positive, so that absolute and signed size tags are recognised and
    // removed; the resulting factors are not used.
    for (const Glyph& g : Parse(utf8, true, 36.0f))
        Utf16::AppendUtf8(out, g.sprite >= 0 ? char32_t(0xFFFC) : g.codepoint);
    return out;
}

}  // namespace engine
