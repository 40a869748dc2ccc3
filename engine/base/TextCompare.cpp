#include "engine/base/TextCompare.h"

#include "engine/base/Utf16.h"

namespace engine
{

namespace
{

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// First UTF-16 unit of a code point, then the second (0 when there is none): the ordinal sort key.
unsigned long Utf16Key(char32_t codePoint)
{
    if (codePoint < 0x10000)
    {
        return static_cast<unsigned long>(codePoint) << 16;
    }
    const char32_t offset = codePoint - 0x10000;
    return (static_cast<unsigned long>(0xD800 + (offset >> 10)) << 16) | (0xDC00 + (offset & 0x3FF));
}

// UTF-8 byte order equals code point order; UTF-16 order differs only where a code point past the BMP
// meets one in U+E000..U+FFFF, so the differing code points are decoded and compared as UTF-16.
template <typename Map>
int CompareWith(std::string_view a, std::string_view b, Map map)
{
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    std::size_t i = 0;
    while (i < common && map(a[i]) == map(b[i]))
    {
        ++i;
    }
    if (i == common)
    {
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    const auto byteA = static_cast<unsigned char>(map(a[i]));
    const auto byteB = static_cast<unsigned char>(map(b[i]));
    if (byteA >= 0x80 && byteB >= 0x80)
    {
        std::size_t start = i;
        while (start > 0 && IsContinuation(a[start]))
        {
            --start;
        }
        std::size_t positionA = start;
        std::size_t positionB = start;
        const unsigned long keyA = Utf16Key(Utf16::DecodeUtf8(a, positionA));
        const unsigned long keyB = Utf16Key(Utf16::DecodeUtf8(b, positionB));
        if (keyA != keyB)
        {
            return keyA < keyB ? -1 : 1;
        }
    }
    return byteA < byteB ? -1 : 1;
}

}  // namespace

int TextCompare::Compare(std::string_view a, std::string_view b)
{
    return CompareWith(a, b, [](char c) { return c; });
}

int TextCompare::CompareIgnoreCase(std::string_view a, std::string_view b)
{
    return CompareWith(a, b, Upper);
}

bool TextCompare::EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareIgnoreCase(a, b) == 0;
}

bool TextCompare::StartsWithIgnoreCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool TextCompare::ContainsIgnoreCase(std::string_view text, std::string_view part)
{
    if (part.empty())
    {
        return true;
    }
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
    {
        if (EqualsIgnoreCase(text.substr(i, part.size()), part))
        {
            return true;
        }
    }
    return false;
}

}  // namespace engine
