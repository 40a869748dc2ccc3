/*
 * Converts between UTF-8 and UTF-16 by passing one code point at a time through a shared decoder
 * and encoder. Malformed input never stops a conversion: it becomes the replacement character and
 * the loop goes on. The decoder reports its progress through the caller's position, which is what
 * drives the UTF-8 loop forward.
 */
#include "engine/base/Utf16.h"

namespace engine
{

char32_t Utf16::DecodeUtf8(std::string_view text, std::size_t& position)
{
    const auto byte = [&](std::size_t i)
    {
        return static_cast<unsigned char>(text[i]);
    };
    // The lead byte is read without a bounds check, so position must be below text.size() on
    // entry.
    const unsigned char lead = byte(position);
    // Advancing before any validation means even an invalid lead byte consumes input, so a
    // caller's loop always ends.
    ++position;
    if (lead < 0x80)
    {
        return lead;
    }
    int length = 0;
    char32_t codePoint = 0;
    // The allowed range of the second byte rules out overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
        codePoint = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        codePoint = lead & 0x0F;
        // After E0, a second byte below A0 would encode a value under 0x800, which fits two bytes;
        // after ED, one above 9F would land in the surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    else
    {
        return kReplacement;
    }
    for (int i = 1; i < length; ++i)
    {
        if (position >= text.size())
        {
            return kReplacement;
        }
        const unsigned char next = byte(position);
        if (next < low || next > high)
        {
            return kReplacement;  // the offending byte starts the next sequence
        }
        // Only the second byte has a narrowed range; later ones accept any continuation byte.
        low = 0x80;
        high = 0xBF;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
        ++position;
    }
    return codePoint;
}

void Utf16::AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint >= 0xD800 && (codePoint <= 0xDFFF || codePoint > 0x10FFFF))
    {
        codePoint = kReplacement;
    }
    if (codePoint < 0x80)
    {
        out += static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::u16string Utf16::FromUtf8(std::string_view text)
{
    std::u16string units;
    // The byte count is enough room: a code point yields one unit from one to three bytes, or two
    // units from four.
    units.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size())
    {
        const char32_t codePoint = DecodeUtf8(text, position);
        if (codePoint < 0x10000)
        {
            units += static_cast<char16_t>(codePoint);
        }
        else
        {
            // U+1F600 leaves offset 0xF600: the top bits 0x3D give D83D and the low ten bits 0x200
            // give DE00.
            const char32_t offset = codePoint - 0x10000;
            units += static_cast<char16_t>(0xD800 + (offset >> 10));
            units += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    return units;
}

std::string Utf16::ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
        {
            AppendUtf8(out,
                       0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low half was consumed with its high half; without this step it would be emitted
            // again as a lone surrogate.
            ++i;
        }
        else
        {
            AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
        }
    }
    return out;
}

}  // namespace engine
