/*
 * Checks that a label takes its text from the localization manager, follows language changes while
 * enabled, and falls back when a text is missing. The fixture fills the manager with a few texts,
 * and MakeLabel builds a label whose localizer gets its key before it wakes. The tests then change
 * the language on the manager and read the label or the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/ILocalizationManager.h"
#include "sdk/core/device/TextLocalizer.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{
namespace
{

class LocalizerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        manager = Tarvel::ServiceLocator().Resolve<ILocalizationManager>();
        ASSERT_NE(manager, nullptr);
        // The gaps matter to the tests: "play" has no German text and "quit" has English alone, so
        // both can show the fallback to English.
        manager->AddTranslation("play", Language::English, "Play");
        manager->AddTranslation("play", Language::French, "Jouer");
        manager->AddTranslation("quit", Language::English, "Quit");
    }
    void TearDown() override
    {
        engine::Runtime::Shutdown();
        Tarvel::Reset();
    }

    // A label set up before its object becomes active, as a scene load would.
    TextLocalizer* MakeLabel(const std::string& key, const std::string& authoredText)
    {
        // The object stays inactive until the key is in place. On an active object the localizer
        // would start without its key.
        engine::GameObject* object = engine::GameObject::Create("Label");
        object->SetActive(false);
        object->AddComponent<engine::RectTransform>();
        label = object->AddComponent<engine::Text>();
        label->SetText(authoredText);
        auto* localizer = object->AddComponent<TextLocalizer>();
        localizer->SetTextKey(key);
        object->SetActive(true);
        return localizer;
    }

    std::shared_ptr<ILocalizationManager> manager;
    // The label of the latest MakeLabel call; an earlier one stays in the scene but is no longer
    // reachable from here.
    engine::Text* label = nullptr;
};

TEST_F(LocalizerTest, LabelShowsTheTranslationAndFollowsTheLanguageWhileEnabled)
{
    TextLocalizer* localizer = MakeLabel("play", "PLAY");
    EXPECT_EQ(label->GetText(), "Play");

    struct Step
    {
        const char* what;
        bool enabled;
        Language language;
        const char* expected;
    };
    // Each row starts from what the row before left, so the order counts. The disabled row keeps
    // "Play" from the German fallback although the manager moves to French.
    const std::vector<Step> steps = {
        {"French", true, Language::French, "Jouer"},
        {"no German text: English", true, Language::German, "Play"},
        {"disabled: keeps its text", false, Language::French, "Play"},
        {"enabled again: catches up", true, Language::French, "Jouer"},
        {"back to English", true, Language::English, "Play"},
    };
    for (const Step& step : steps)
    {
        // Enabling comes before the language call. In the "enabled again" row the manager already
        // holds French from the row before, so the label has a missed change to make up.
        localizer->SetEnabled(step.enabled);
        manager->SetLanguage(step.language);
        EXPECT_EQ(label->GetText(), step.expected) << step.what;
    }

    engine::Object::Destroy(&localizer->GetGameObject());
    engine::Runtime::Frame(1.0f / 60.0f);
    // Nothing is asserted because label now points to a destroyed object; the call just has to get
    // through without reaching it.
    manager->SetLanguage(Language::French);  // a destroyed label no longer follows
}

TEST_F(LocalizerTest, KeyWithoutTextsLeavesTheAuthoredText)
{
    Tarvel::Logger();  // its start-up lines stay out of the capture
    engine::LogCapture capture;
    MakeLabel("missing", "Authored");
    EXPECT_EQ(label->GetText(), "Authored");
    EXPECT_TRUE(capture.Contains("Key missing is not presented."));

    // This repoints label to the new object, so the check below reads "Quit" and not the first
    // label.
    MakeLabel("quit", "QUIT");
    manager->SetLanguage(Language::French);  // only an English text: the fallback
    EXPECT_EQ(label->GetText(), "Quit");
}

TEST_F(LocalizerTest, LabelWithoutATextComponentIsReported)
{
    Tarvel::Logger();
    engine::LogCapture capture;
    engine::GameObject* object = engine::GameObject::Create("Bare");
    // The object is active from the start and has no Text, so there is nowhere to put the
    // translation; the report names the object.
    object->AddComponent<TextLocalizer>()->SetTextKey("play");
    manager->SetLanguage(Language::French);
    EXPECT_TRUE(capture.Contains("TextLocalizer on Bare has no text label"));
}

}  // namespace
}  // namespace tarvel
