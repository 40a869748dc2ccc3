// Language: the languages the SDK's localisation knows, with their codes in translation files.
#pragma once

#include <optional>
#include <string_view>

namespace tarvel
{

enum class Language : int
{
    English = 0,
    French,
    Spanish,
    Japanese,
    Thai,
    Portuguese,
    Turkish,
    ChineseSimplified,
    Vietnamese,
    Russian,
    Korean,
    Hindi,
    Indonesian,
    German,
    Italian,
    ChineseTraditional,
};

inline constexpr int kLanguageCount = 16;

// "en", "fr", "es", "ja", "th", "pt", "tr", "zh_HANS", "vi", "ru", "ko", "hi", "in", "de", "it", "zh_HANT".
std::string_view LanguageCode(Language language);  // "" for a value outside the list
std::optional<Language> LanguageFromCode(std::string_view code);
bool IsValidLanguage(Language language);

}  // namespace tarvel
