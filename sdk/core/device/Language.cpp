/*
 * Converts languages to text codes and back through one table whose index is the enumerator's
 * number.
 */
#include "sdk/core/device/Language.h"

#include <array>

namespace tarvel
{

namespace
{

// In enumeration order.
constexpr std::array<std::string_view, kLanguageCount> kCodes = {
    "en", "fr", "es", "ja", "th", "pt", "tr", "zh_HANS", "vi", "ru", "ko", "hi", "in", "de", "it", "zh_HANT",
};

}  // namespace

bool IsValidLanguage(Language language)
{
    const int value = static_cast<int>(language);
    return value >= 0 && value < kLanguageCount;
}

std::string_view LanguageCode(Language language)
{
    return IsValidLanguage(language) ? kCodes[static_cast<std::size_t>(language)] : std::string_view();
}

// Matches exactly, case included: "zh_HANS" is found at index 7 and gives ChineseSimplified, while
// "zh_hans" or an empty code gives nothing.
std::optional<Language> LanguageFromCode(std::string_view code)
{
    for (std::size_t i = 0; i < kCodes.size(); ++i)
        if (kCodes[i] == code)
            return static_cast<Language>(i);
    return std::nullopt;
}

}  // namespace tarvel
