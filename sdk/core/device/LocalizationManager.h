// LocalizationManager: the in-memory ILocalizationManager (English default); nothing feeds it yet.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_map>

#include "sdk/core/device/ILocalizationManager.h"

namespace tarvel
{

class LocalizationManager : public ILocalizationManager
{
public:
    static constexpr Language DefaultLanguage = Language::English;

    Language CurrentLanguage() const override { return currentLanguage_; }
    void SetLanguage(Language language) override;
    engine::Event<Language>& OnLanguageChanged() override { return onLanguageChanged_; }
    void AddTranslation(std::string_view key, Language language, std::string_view text) override;
    std::string Translate(std::string_view key) override;
    std::string Translate(std::string_view key, Language language) override;

    // For translation files: the language of a code, or nothing with "Not supported language: " logged.
    static std::optional<Language> ParseLanguage(std::string_view code);

private:
    using Texts = std::array<std::optional<std::string>, kLanguageCount>;
    std::unordered_map<std::string, Texts> texts_;
    Language currentLanguage_ = DefaultLanguage;
    engine::Event<Language> onLanguageChanged_;
};

}  // namespace tarvel
