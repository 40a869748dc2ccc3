/*
 * Keeps translations in memory as one fixed array per key, with an optional text for each
 * language. Adding fills a slot once; a lookup reads the slot of the asked language and falls back
 * to the default language's. Changing the language touches no stored text: listeners such as
 * TextLocalizer ask for their translation again when the event fires.
 */
#include "sdk/core/device/LocalizationManager.h"

#include "engine/base/TextFormat.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\n\r\v\f") == std::string_view::npos;
}

std::string LanguageName(Language language)
{
    constexpr std::string_view kNames[] = {
        "English",    "French",     "Spanish", "Japanese",
        "Thai",       "Portuguese", "Turkish", "ChineseSimplified",
        "Vietnamese", "Russian",    "Korean",  "Hindi",
        "Indonesian", "German",     "Italian", "ChineseTraditional",
    };
    return IsValidLanguage(language) ? std::string(kNames[static_cast<int>(language)])
                                     : std::to_string(static_cast<int>(language));
}

}  // namespace

void LocalizationManager::SetLanguage(Language language)
{
    if (language == currentLanguage_)
        return;
    // Stored before the event fires, because listeners call Translate(key), which reads this
    // field.
    currentLanguage_ = language;
    onLanguageChanged_.Invoke(language);
}

void LocalizationManager::AddTranslation(std::string_view key, Language language, std::string_view text)
{
    // Checked before the map is touched, so rejected input leaves no empty key behind. A blank
    // text must not fill a slot either, as it would hide the default-language fallback.
    if (IsBlank(key) || IsBlank(text) || !IsValidLanguage(language))
        return;
    Texts& texts = texts_[std::string(key)];
    std::optional<std::string>& slot = texts[static_cast<std::size_t>(language)];
    // The first text wins: adding "Play" and then "Start" for the same key and language keeps
    // "Play" and logs an error.
    if (slot)
    {
        Tarvel::Logger().LogError(
            engine::TextFormat::Format("Text for {0} language already exists", LanguageName(language)));
        return;
    }
    slot = std::string(text);
}

std::string LocalizationManager::Translate(std::string_view key)
{
    return Translate(key, currentLanguage_);
}

std::string LocalizationManager::Translate(std::string_view key, Language language)
{
    const auto found = texts_.find(std::string(key));
    if (found == texts_.end())
    {
        Tarvel::Logger().LogError("Key " + std::string(key) + " is not presented.");
        return {};
    }
    const Texts& texts = found->second;
    // The range check has to come first, since the language value is the array index.
    if (IsValidLanguage(language) && texts[static_cast<std::size_t>(language)])
        return *texts[static_cast<std::size_t>(language)];
    // Also reached when the default language itself was asked for and has no text; the result is
    // then an empty string.
    Tarvel::Logger().LogInfo(engine::TextFormat::Format("Trying to get text ({0}) in default language: {1}",
                                                        key, LanguageName(DefaultLanguage)));
    const auto& fallback = texts[static_cast<std::size_t>(DefaultLanguage)];
    return fallback ? *fallback : std::string();
}

std::optional<Language> LocalizationManager::ParseLanguage(std::string_view code)
{
    std::optional<Language> language = LanguageFromCode(code);
    if (!language)
        Tarvel::Logger().LogError("Not supported language: " + std::string(code));
    return language;
}

}  // namespace tarvel
