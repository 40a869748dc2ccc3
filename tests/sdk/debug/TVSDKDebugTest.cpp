// The panel when a tester build makes it: opening tabs through the tree, sections made once, sliders
// starting inside their range (announced only when asked), toggles flipping, errors for unknown tabs,
// and the floating button that opens the panel on a tap but not after a drag.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/debug/DebugEntry.h"
#include "sdk/debug/DebugWidget.h"
#include "sdk/debug/TVSDKDebug.h"

namespace
{

using tarvel::TVSDKDebug;

// Gives each test a panel of its own: TVSDKDebug is a single shared object that Instance() makes
// on first use, and TearDown drops it again.
class TVSDKDebugTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        // Stored before Settings and Tarvel are made, so the level is in place whenever they first
        // read it.
        engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
        tarvel::Settings::SetInstance(std::make_shared<tarvel::Settings>());
        tarvel::Tarvel::Instance();
    }
    void TearDown() override
    {
        tarvel::Tarvel::Reset();
        // The panel goes while the runtime that holds its objects is still up; the previous store
        // is put back after both.
        TVSDKDebug::Reset();
        engine::Runtime::Shutdown();
        engine::SettingsStore::Install(std::move(previousStore));
    }
    // The panel on screen at the leaf tab, so that its rows can be found by path.
    static TVSDKDebug& ShownAt(const char* tab)
    {
        // Makes the panel if there is none. A new panel starts hidden, so it has to be activated
        // as well as turned to the tab.
        TVSDKDebug& debug = TVSDKDebug::Instance();
        debug.SetDebugActive(true);
        debug.OpenTab(tab);
        return debug;
    }
    // Looks at the object's own flag, not at its parents, so a tab can count as shown while the
    // panel around it is hidden. A missing object counts as not shown.
    static bool Shown(engine::GameObject* object) { return object && object->ActiveSelf(); }
    // The path runs from the panel's root through tab, section and row label to a part of the row,
    // as in "Content/Debug/Switches/Folding/Switch". The result is null if there is no such
    // object.
    static engine::GameObject* Row(const std::string& path)
    {
        return engine::GameObject::Find("TVSDKDebug/" + path);
    }
    // Matches a part of the message, and counts from the start of the test: a second check of the
    // same text sees the earlier messages too.
    int Count(engine::LogLevel level, const std::string& part) const
    {
        int count = 0;
        for (const std::string& text : capture.Texts(level))
            count += text.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    // Built with the fixture, before SetUp runs, so messages logged during set-up are captured as
    // well.
    engine::LogCapture capture;
    std::unique_ptr<engine::SettingsStore> previousStore;
};

TEST_F(TVSDKDebugTest, StartsHiddenOnModulesAndOpensTabsThroughTheirFirstSubTabs)
{
    TVSDKDebug& debug = TVSDKDebug::Instance();
    EXPECT_FALSE(debug.DebugObject()->ActiveSelf());
    // The start tab is a leaf two levels below "Base", reached through "Configuration", which is
    // why that sub-tab is the marked one.
    EXPECT_EQ(debug.ActiveTab(), "Modules");
    EXPECT_EQ(debug.MarkedTab("Base"), "Configuration");

    // "Base" has no content of its own, so the call goes down through "Commands" to "Application".
    // It takes the first sub-tab at each level, not the one marked before, and the mark moves away
    // from "Configuration".
    debug.OpenTab("Base");
    EXPECT_EQ(debug.ActiveTab(), "Application");
    EXPECT_TRUE(Shown(debug.TabPanel("Base")));
    EXPECT_TRUE(Shown(debug.TabPanel("Commands")));
    EXPECT_FALSE(Shown(debug.TabPanel("Configuration")));
    EXPECT_EQ(debug.MarkedTab("Base"), "Commands");
    EXPECT_EQ(debug.MarkedTab("Commands"), "Application");
    EXPECT_TRUE(Shown(debug.TabContentObject("Application")));
    EXPECT_FALSE(Shown(debug.TabContentObject("Modules")));

    // Hidden by hand as a probe: if OpenTab did its work again, the content would be shown once
    // more.
    debug.TabContentObject("Application")->SetActive(false);
    debug.OpenTab("Application");  // already active: nothing happens
    EXPECT_FALSE(Shown(debug.TabContentObject("Application")));

    // An unknown label gives an empty path, and the active tab stays as it was.
    debug.OpenTab("Nowhere");
    EXPECT_EQ(debug.ActiveTab(), "Application");
}

TEST_F(TVSDKDebugTest, SectionsAreMadeOnceAndUnknownTabsAreErrors)
{
    TVSDKDebug& debug = TVSDKDebug::Instance();
    EXPECT_TRUE(debug.CreateInfo("Application", "Build", "Version", "1.0"));
    // The first call makes the "Build" section on demand and this one reuses it without a warning.
    // Only a direct AddSection for a label in use warns, and it still returns a section and adds
    // none.
    EXPECT_TRUE(debug.CreateInfo("Application", "Build", "Commit", "abc"));
    EXPECT_EQ(debug.SectionCount("Application"), 1u);
    EXPECT_EQ(Count(engine::LogLevel::Warning, "already exists"), 0);
    EXPECT_NE(debug.AddSection("Application", "Build"), nullptr);
    EXPECT_EQ(Count(engine::LogLevel::Warning, "Section with label Build already exists"), 1);
    EXPECT_EQ(debug.SectionCount("Application"), 1u);

    // "Commands" only groups other tabs and holds no rows, so the call returns false and logs an
    // error.
    EXPECT_FALSE(debug.CreateInfo("Commands", "Build", "Version", "1.0")) << "not a leaf tab";
    EXPECT_EQ(Count(engine::LogLevel::Error,
                    "No menu data for tab Commands! Please check DebugConfig configuration"),
              1);
    debug.UpdateTab("Nowhere");
    EXPECT_EQ(Count(engine::LogLevel::Error, "No menu data for tab Nowhere!"), 1);
}

TEST_F(TVSDKDebugTest, SlidersStartInsideTheirRangeAndAnnounceTheStartOnlyWhenAsked)
{
    TVSDKDebug& debug = ShownAt("Debug");
    struct Case
    {
        const char* label;
        float initial;
        bool applyFromStart;
        float expected;
    };
    // With the range 0 to 10, -5 starts at 0, 15 starts at 10, and 4 is left alone.
    const Case cases[] = {
        {"Below", -5.0f, false, 0.0f}, {"Above", 15.0f, true, 10.0f}, {"Inside", 4.0f, false, 4.0f}};
    for (const Case& c : cases)
    {
        int notices = 0;
        ASSERT_TRUE(debug.CreateSlider("Debug", "Sliders", c.label,
                                       tarvel::SliderSetup(0.0f, 10.0f, c.initial, true, c.applyFromStart),
                                       nullptr, nullptr, [&notices](float) { ++notices; }));
        engine::GameObject* row = Row(std::string("Content/Debug/Sliders/") + c.label);
        ASSERT_NE(row, nullptr) << c.label;
        auto* slider =
            engine::GameObject::Find(std::string("TVSDKDebug/Content/Debug/Sliders/") + c.label + "/Slider")
                ->GetComponent<engine::Slider>();
        EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.label;
        // Applied before the handler is attached, so a start value never reaches it.
        EXPECT_EQ(notices, 0) << c.label;
        // Setting the value from code reaches the handler just as a drag of the slider would,
        // exactly once per change.
        slider->SetValue(7.0f);
        EXPECT_EQ(notices, 1) << c.label;
        auto* value = engine::GameObject::Find(std::string("TVSDKDebug/Content/Debug/Sliders/") + c.label +
                                               "/Value/Label")
                          ->GetComponent<engine::Text>();
        // The same change rewrites the row's value label, with no frame in between; 7 is shown
        // with one decimal.
        EXPECT_EQ(value->GetText(), "7.0");
    }
}

TEST_F(TVSDKDebugTest, AToggleFlipsItsStateAndTellsItsHandler)
{
    TVSDKDebug& debug = ShownAt("Debug");
    std::vector<bool> changes;
    ASSERT_TRUE(debug.CreateToggle("Debug", "Switches", "Folding", false, nullptr, nullptr,
                                   [&changes](bool on) { changes.push_back(on); }));
    auto* button = Row("Content/Debug/Switches/Folding/Switch")->GetComponent<engine::Button>();
    auto* text = Row("Content/Debug/Switches/Folding/Switch/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), "Inactive");
    // Starting from false, the first press reports true and the second false, so the handler gets
    // the new state and the label is back at "Inactive".
    button->Press();
    button->Press();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(text->GetText(), "Inactive");
}

TEST_F(TVSDKDebugTest, ElementsWithoutAutoUpdateChangeOnlyWhenTheCallerAsks)
{
    TVSDKDebug& debug = ShownAt("Debug");
    bool allowed = true;
    // Empty until a Create call fills them in. Each then re-runs the activity check of its own
    // row, so the caller decides when the row changes.
    TVSDKDebug::UpdateActivity updateButton;
    TVSDKDebug::UpdateActivity updateStatus;
    ASSERT_TRUE(debug.CreateButton(
        "Debug", "Manual", "Reset", [&allowed] { return allowed; }, [] {}, updateButton));
    ASSERT_TRUE(debug.CreateStatus(
        "Debug", "Manual", "Ready", false, [&allowed] { return allowed; }, updateStatus));
    ASSERT_TRUE(updateButton && updateStatus);
    auto* button = Row("Content/Debug/Manual/Reset")->GetComponent<engine::Button>();
    auto* status = Row("Content/Debug/Manual/Ready/Value/Label")->GetComponent<engine::Text>();
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(status->GetText(), "Active") << "the activity check is applied when made";

    allowed = false;
    // 70 frames of 1/120 s make about 0.58 s, so a row on the half-second list would have been
    // refreshed by now.
    for (int i = 0; i < 70; ++i)  // past the half-second list
        engine::Runtime::Frame(1.0f / 120.0f);
    // The check already answers false here, yet the button keeps the state it got when it was
    // made.
    EXPECT_TRUE(button->IsInteractable()) << "on no update list";
    updateButton();
    updateStatus();
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(status->GetText(), "Inactive");

    // Starts out filled on purpose: a failed CreateInfo has to clear the callback, and an empty
    // one at the start would hide a failure to do so.
    TVSDKDebug::UpdateActivity none = [] {
    };
    EXPECT_FALSE(debug.CreateInfo(
        "Nowhere", "Manual", "Build", [] { return std::string("1"); }, none));
    EXPECT_FALSE(none) << "nothing made, nothing to update";
    // The callbacks are still held here, so they must notice that the panel is gone. TearDown
    // calls Reset a second time, which has to work without a panel.
    TVSDKDebug::Reset();
    updateButton();  // outlived the panel: does nothing
}

TEST_F(TVSDKDebugTest, DropdownsAndInputFieldsStartQuietAndReportChanges)
{
    TVSDKDebug& debug = ShownAt("Debug");
    std::vector<int> picks;
    std::vector<std::string> texts;
    // The start value is an index into the options: 1 picks "Mid", which the caption must show at
    // once.
    ASSERT_TRUE(debug.CreateDropdown("Debug", "Pickers", "Quality", {"Low", "Mid", "High"}, 1,
                                     [&picks](int index) { picks.push_back(index); }));
    ASSERT_TRUE(debug.CreateInputField("Debug", "Pickers", "User", "tester",
                                       [&texts](std::string text) { texts.push_back(std::move(text)); }));
    EXPECT_FALSE(debug.CreateDropdown("Nowhere", "Pickers", "Quality", {"Low"}, 0, nullptr));

    auto* dropdown = Row("Content/Debug/Pickers/Quality/Dropdown")->GetComponent<engine::Dropdown>();
    auto* field = Row("Content/Debug/Pickers/User/InputField")->GetComponent<engine::InputField>();
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(dropdown->captionText->GetText(), "Mid");
    EXPECT_EQ(field->GetText(), "tester");
    EXPECT_TRUE(picks.empty() && texts.empty()) << "start values are not changes";

    // SetValue and SetText notify the handler even when called from code. The empty lists above
    // therefore mean that the start values were put in without a notice.
    dropdown->SetValue(2);
    field->SetText("qa");
    field->SetText("qa2");
    EXPECT_EQ(picks, (std::vector<int>{2}));
    EXPECT_EQ(texts, (std::vector<std::string>{"qa", "qa2"}));
}

TEST_F(TVSDKDebugTest, AFoldedSectionKeepsAFixedHeightAndLongInfoTextsShrinkToFit)
{
    TVSDKDebug& debug = ShownAt("Debug");
    std::string info = "short";
    // The row asks this function for its text again on later frames, so changing info is enough to
    // change what is shown. It captures info by reference for that reason.
    ASSERT_TRUE(debug.CreateInfo(
        "Debug", "Texts", "Note", [&info] { return info; }, [] { return true; }, true));
    ASSERT_TRUE(debug.CreateInfo("Debug", "Texts", "Build", "1.0"));
    engine::GameObject* section = Row("Content/Debug/Texts");
    auto* rect = section->GetComponent<engine::RectTransform>();
    // Taken while the section is open, to check below that unfolding restores exactly this height.
    const float open = rect->SizeDelta().y;
    EXPECT_GT(open, TVSDKDebug::FoldedSectionHeight) << "a header and two rows";

    auto* fold = Row("Content/Debug/Texts/Fold")->GetComponent<engine::Button>();
    fold->Press();
    EXPECT_EQ(Row("Content/Debug/Texts/Fold/Label")->GetComponent<engine::Text>()->GetText(), "+");
    // The folded height is a constant and does not depend on how many rows the section has.
    EXPECT_FLOAT_EQ(rect->SizeDelta().y, TVSDKDebug::FoldedSectionHeight);
    fold->Press();
    EXPECT_FLOAT_EQ(rect->SizeDelta().y, open);

    auto* text = Row("Content/Debug/Texts/Note/Info/Label")->GetComponent<engine::Text>();
    engine::Runtime::Frame(1.0f / 120.0f);
    EXPECT_FALSE(text->enableAutoSizing);
    info.clear();
    // 40 times nine characters makes 360, against the five of "short", which fitted without
    // shrinking.
    for (int i = 0; i < 40; ++i)
        info += "wrapping ";  // far past its box
    // Two frames are allowed, because the new text and the switch to automatic sizing need not
    // both settle in the first.
    engine::Runtime::Frame(1.0f / 120.0f);
    engine::Runtime::Frame(1.0f / 120.0f);
    EXPECT_TRUE(text->enableAutoSizing);
    // Automatic sizing must also go off again once the text fits, or a short text would stay
    // subject to shrinking.
    info = "short again";
    engine::Runtime::Frame(1.0f / 120.0f);
    engine::Runtime::Frame(1.0f / 120.0f);
    EXPECT_FALSE(text->enableAutoSizing);
}

TEST_F(TVSDKDebugTest, TheFloatingButtonOpensThePanelOnATapButNotAfterADrag)
{
    engine::GameObject* entry = tarvel::DebugEntry::Create();
    auto* widget = engine::GameObject::Find("DebugEntry/DebugButton")->GetComponent<tarvel::DebugWidget>();
    ASSERT_NE(widget, nullptr);
    engine::Runtime::Frame(1.0f / 120.0f);
    engine::PointerEventData event;
    // The same position serves all the events below, so a drag is told by the OnDrag call and not
    // by the distance moved.
    event.position = {640.0f, 360.0f};

    widget->OnPointerDown(event);
    widget->OnDrag(event);
    widget->OnEndDrag(event);
    // The release comes after the end of the drag, so the widget has to remember that this press
    // was a drag and not take the release for a tap.
    widget->OnPointerUp(event);
    EXPECT_FALSE(TVSDKDebug::Exists()) << "a drag does not open the panel";
    const engine::SettingsStore& store = engine::SettingsStore::Current();
    EXPECT_TRUE(store.HasKey("Tarvel.DebugWidgetPositionX"));
    EXPECT_TRUE(store.HasKey("Tarvel.DebugWidgetPositionY"));
    EXPECT_FALSE(store.IsDirty()) << "the place is saved when the drag ends";

    // A press without a drag in between is a tap. It opens the panel only if the drag before it
    // has been forgotten by now.
    widget->OnPointerDown(event);
    widget->OnPointerUp(event);
    ASSERT_TRUE(TVSDKDebug::Exists());
    EXPECT_TRUE(TVSDKDebug::Instance().DebugObject()->ActiveSelf());
    // A second Create returns the existing object instead of stacking another button on top.
    EXPECT_EQ(tarvel::DebugEntry::Create(), entry) << "one entry layer";
}

}  // namespace
