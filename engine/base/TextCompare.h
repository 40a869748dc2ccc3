// Ordinal text comparison (by UTF-16 code unit order, as sorted keys are expected) and its ASCII
// ignore-case form.
#pragma once

#include <string_view>

namespace engine
{

class TextCompare
{
public:
    // < 0, 0 or > 0; code points past the BMP sort as their surrogates, below U+E000.
    static int Compare(std::string_view a, std::string_view b);
    // ASCII letters compare as upper case; every other byte as it is.
    static int CompareIgnoreCase(std::string_view a, std::string_view b);

    static bool Equals(std::string_view a, std::string_view b) { return a == b; }
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    static bool Contains(std::string_view text, std::string_view part)
    {
        return text.find(part) != text.npos;
    }
    static bool ContainsIgnoreCase(std::string_view text, std::string_view part);
    static bool StartsWith(std::string_view text, std::string_view prefix)
    {
        return text.starts_with(prefix);
    }
    static bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

    // Strict weak orderings for std::sort and ordered containers.
    static bool Less(std::string_view a, std::string_view b) { return Compare(a, b) < 0; }
    static bool LessIgnoreCase(std::string_view a, std::string_view b) { return CompareIgnoreCase(a, b) < 0; }
};

}  // namespace engine
