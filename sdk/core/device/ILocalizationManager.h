// ILocalizationManager: texts by key and language, with the current language and its change event.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "sdk/core/device/Language.h"

namespace tarvel
{

class ILocalizationManager
{
public:
    virtual ~ILocalizationManager() = default;
    virtual Language CurrentLanguage() const = 0;
    virtual void SetLanguage(Language language) = 0;  // raises OnLanguageChanged when it changes
    virtual engine::Event<Language>& OnLanguageChanged() = 0;
    // Blank keys or texts, invalid languages and existing texts are ignored.
    virtual void AddTranslation(std::string_view key, Language language, std::string_view text) = 0;
    // The text in the current language, else in English; "" when the key has no texts.
    virtual std::string Translate(std::string_view key) = 0;
    virtual std::string Translate(std::string_view key, Language language) = 0;
};

}  // namespace tarvel
