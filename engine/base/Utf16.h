// UTF-8 <-> UTF-16 code units, for code that hashes or escapes text unit by unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{

class Utf16
{
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // Invalid UTF-8 (stray or missing continuation bytes, overlong forms, encoded surrogates, values
    // past U+10FFFF) gives one U+FFFD per maximal invalid sequence; code points past the BMP give
    // surrogate pairs.
    static std::u16string FromUtf8(std::string_view text);
    // An unpaired surrogate gives U+FFFD.
    static std::string ToUtf8(std::u16string_view text);

    // Decodes the code point at text[position], advancing position; U+FFFD for an invalid sequence.
    static char32_t DecodeUtf8(std::string_view text, std::size_t& position);
    static void AppendUtf8(std::string& out, char32_t codePoint);
};

}  // namespace engine
