/*
 * Checks how LocalizationManager stores texts, falls back to English, announces a change of
 * language and parses language codes. Each test has a manager of its own, while the logger is
 * reached through Tarvel and reset after each test. Captures are opened after the preparing calls,
 * so that just the lines of the calls under test are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "sdk/core/device/LocalizationManager.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{
namespace
{

class DeviceLocalizationTest : public ::testing::Test
{
protected:
    // Created before any capture, at the level whose lines are checked.
    void SetUp() override { Tarvel::Logger().SetLogLevel(LogLevel::Info); }
    void TearDown() override { Tarvel::Reset(); }
    LocalizationManager manager;
};

TEST_F(DeviceLocalizationTest, TranslatesWithEnglishFallback)
{
    manager.AddTranslation("play", Language::English, "Play");
    manager.AddTranslation("play", Language::French, "Jouer");
    // A blank text and a language outside the enumeration are not stored, so "quit" ends up with
    // no text at all, as the lookup below shows.
    manager.AddTranslation(" ", Language::French, "blank key");
    manager.AddTranslation("quit", Language::French, "  ");
    manager.AddTranslation("quit", static_cast<Language>(99), "Quit");

    EXPECT_EQ(manager.Translate("play"), "Play");
    manager.SetLanguage(Language::French);
    EXPECT_EQ(manager.Translate("play"), "Jouer");

    engine::LogCapture capture;
    // German has no text for "play", so the English one is returned with an info line. "quit" has
    // nothing to fall back on: the result is an empty string and an error.
    EXPECT_EQ(manager.Translate("play", Language::German), "Play");
    EXPECT_EQ(manager.Translate("quit"), "");
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                   "Tarvel:I: Trying to get text (play) in default language: English",
                                   "Tarvel:E: Key quit is not presented.",
                               }));
}

TEST_F(DeviceLocalizationTest, DuplicateTextIsRefusedWithAnError)
{
    manager.AddTranslation("play", Language::French, "Jouer");
    engine::LogCapture capture;
    manager.AddTranslation("play", Language::French, "Lancer");
    // The first text stays; a second one for the same key and language does not replace it.
    EXPECT_EQ(manager.Translate("play", Language::French), "Jouer");
    EXPECT_TRUE(capture.Contains("Text for French language already exists"));
}

TEST_F(DeviceLocalizationTest, LanguageChangeIsAnnouncedOnce)
{
    std::vector<Language> changes;
    manager.OnLanguageChanged().Add([&](Language language) { changes.push_back(language); });
    // English is already the starting language, so this raises nothing, and neither does the
    // second change to Japanese: three calls, one event.
    manager.SetLanguage(Language::English);
    manager.SetLanguage(Language::Japanese);
    manager.SetLanguage(Language::Japanese);
    EXPECT_EQ(changes, (std::vector<Language>{Language::Japanese}));
}

TEST_F(DeviceLocalizationTest, LanguageCodes)
{
    EXPECT_EQ(LocalizationManager::ParseLanguage("zh_HANS"), Language::ChineseSimplified);
    // "in" is the older code for Indonesian, now written "id".
    EXPECT_EQ(LocalizationManager::ParseLanguage("in"), Language::Indonesian);
    EXPECT_EQ(LocalizationManager::ParseLanguage("zh_HANT"), Language::ChineseTraditional);
    engine::LogCapture capture;
    // An unknown code gives an empty optional and a log line, not a default language.
    EXPECT_EQ(LocalizationManager::ParseLanguage("pl"), std::nullopt);
    EXPECT_TRUE(capture.Contains("Not supported language: pl"));
}

}  // namespace
}  // namespace tarvel
