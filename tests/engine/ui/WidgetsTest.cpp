/*
 * Runs the interactive widgets through simulated pointer, text and key input and checks both their
 * state and the events they raise. Each test builds a widget on the fixture's canvas, wires up its
 * parts by hand and records events in a local list or counter. Comparing that record shows which
 * changes notify and which stay silent. Pointer positions are screen pixels, worked out from the
 * 800 x 600 screen with the canvas centre at (400, 300).
 */
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest
{
namespace
{

class WidgetsTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    Canvas* canvas = nullptr;
};

TEST_F(WidgetsTest, SliderClampsRoundsNotifiesAndFollowsThePointer)
{
    Slider* slider = MakeWidget<Slider>("Slider", canvas->GetTransform(), {0, 0}, {200, 20});
    RectTransform* fill = MakeRect("Fill", slider->GetTransform(), {0, 0}, {0, 0});
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    // The slider shows its value by moving the right anchor of this rect, so the fill's
    // AnchorMax().x is the value as a fraction of the range.
    slider->fillRect = fill;
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    slider->SetValueWithoutNotify(7);
    slider->SetValue(25);
    slider->SetValue(10);  // unchanged: no event
    // 3.6 is rounded to 4 and 25 is clamped to 10; the silent 7 in between leaves no entry.
    EXPECT_EQ(changes, (std::vector<float>{4, 10}));
    EXPECT_EQ(fill->AnchorMax().x, 1.0f);

    // Whole numbers would round away the 2.5 that the press below gives.
    slider->SetWholeNumbers(false);
    // The slider spans x = 300 to 500 on screen, so 350 is 0.25 of the way and 460 further down is
    // 0.8.
    Press({350, 300});  // a quarter along the slider
    EXPECT_NEAR(slider->Value(), 2.5f, 1e-4f);
    EXPECT_NEAR(fill->AnchorMax().x, 0.25f, 1e-5f);
    MoveTo({460, 300});
    Release();
    EXPECT_NEAR(slider->Value(), 8.0f, 1e-4f);

    slider->SetInteractable(false);
    // Would set about 0.5 if the slider still took input.
    Click({310, 300});
    EXPECT_NEAR(slider->Value(), 8.0f, 1e-4f);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsCheckWhileOn)
{
    Toggle* toggle = MakeWidget<Toggle>("Toggle", canvas->GetTransform(), {0, 0}, {40, 40});
    Image* check = MakeWidget("Check", toggle->GetTransform(), {0, 0}, {20, 20});
    // The check lies over the middle of the toggle, where the clicks land, so it is kept out of
    // the pointer's way.
    check->SetRaycastTarget(false);
    toggle->graphic = check;
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Click({400, 300});
    // A new toggle starts on, so the first click turns it off.
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->Enabled());
    Click({400, 300});
    toggle->SetIsOnWithoutNotify(false);
    // Only the two clicks are recorded; the silent change after them is not.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(WidgetsTest, DropdownOpensAListAndAPickClosesIt)
{
    Dropdown* dropdown = MakeWidget<Dropdown>("Quality", canvas->GetTransform(), {0, 100}, {200, 40});
    Text* caption = MakeWidget<Text>("Caption", dropdown->GetTransform(), {0, 0}, {200, 40});
    // The caption covers the whole dropdown, so its text is taken out of raycasts and its Image is
    // switched off.
    caption->SetRaycastTarget(false);
    caption->GetComponent<Image>()->SetEnabled(false);
    dropdown->captionText = caption;
    dropdown->AddOptions({"Low", "Medium", "High"});
    // Adding options to an empty dropdown shows the first one without a pick.
    EXPECT_EQ(caption->GetText(), "Low");
    std::vector<int> picks;
    dropdown->onValueChanged.AddListener([&](int v) { picks.push_back(v); });

    Click({400, 400});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list hangs below the dropdown (whose bottom is at y = 380), one 40-unit row per option.
    Click({400, 380 - 40 * 2 - 20});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(picks, (std::vector<int>{2}));
    EXPECT_EQ(caption->GetText(), "High");

    Click({400, 400});
    Click({50, 50});  // beside the list: closes it, picks nothing
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextUntilEnterOrATapElsewhere)
{
    InputField* field = MakeWidget<InputField>("Amount", canvas->GetTransform(), {0, 0}, {200, 40});
    Text* label = MakeWidget<Text>("Text", field->GetTransform(), {0, 0}, {200, 40});
    label->SetRaycastTarget(false);
    field->textComponent = label;
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 4;
    std::vector<std::string> ends;
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    // No frame runs here, so this text is still pending when the click starts; the exact text
    // checked below shows that none of it got in.
    Input::State().InjectText("12");  // not focused yet: ignored
    Click({400, 300});
    EXPECT_TRUE(field->IsFocused());
    Input::State().InjectText("-3a4.5");
    Runtime::Frame(1.0f / 60.0f);
    // The minus counts towards the limit of 4.
    EXPECT_EQ(field->GetText(), "-345");  // the minus leads, letters and points are dropped, 4 characters
    Input::State().InjectKey(Key::Backspace, true);
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(label->GetText(), "-34");
    Input::State().InjectKey(Key::Enter, true);
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_FALSE(field->IsFocused());
    // Enter ends the edit with a single event that carries the final text.
    EXPECT_EQ(ends, (std::vector<std::string>{"-34"}));

    Click({400, 300});
    Click({10, 10});  // a tap elsewhere ends the edit
    // One more frame after the tap, before the focus is checked.
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(WidgetsTest, ScrollViewDragsItsContentAndKeepsItInBounds)
{
    RectTransform* view = MakeRect("Shop", canvas->GetTransform(), {0, 0}, {200, 200});
    view->GetGameObject().AddComponent<Image>();
    ScrollRect* scroll = view->GetGameObject().AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view->GetTransform(), {0, 0}, {200, 600});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    // The content is now stretched across the view, so its width is the view's plus this x; the
    // 200 given to MakeRect would make it twice as wide.
    content->SetSizeDelta({0, 600});
    Button* item = MakeWidget<Button>("Item", content->GetTransform(), {0, 0}, {200, 100});
    RectTransform* itemRect = item->GetComponent<RectTransform>();
    itemRect->SetAnchorMin({0.5f, 1});
    itemRect->SetAnchorMax({0.5f, 1});
    itemRect->SetAnchoredPosition({0, -50});  // the first row, its centre at y = 350 on screen
    int clicks = 0;
    item->onClick.AddListener([&] { ++clicks; });
    scroll->content = content;
    scroll->horizontal = false;
    // Clamping without inertia makes the content stop exactly where the drag puts it, so the
    // positions below can be checked as fixed numbers.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    // 1 is the top of the content and 0 the bottom.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-5f);

    // The content follows the pointer from where the drag began (past the drag threshold).
    ASSERT_EQ(EventSystem::ObjectAt({400, 350}), &item->GetGameObject());
    Press({400, 350});  // on the item
    MoveTo({430, 400});
    MoveTo({430, 500});
    Release();
    EXPECT_EQ(clicks, 0);  // the press became a scroll
    // The drag counts from y = 400, where the threshold was passed, not from the press at 350: 500
    // - 400 = 100. The sideways move is dropped because horizontal is off.
    EXPECT_NEAR(content->AnchoredPosition().y, 100.0f, 1e-3f);
    EXPECT_NEAR(content->AnchoredPosition().x, 0.0f, 1e-3f);
    // 600 units of content in a 200-unit view leave 400 to scroll, and 1 - 100 / 400 = 0.75.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-4f);

    Press({400, 300});
    MoveTo({400, 320});
    MoveTo({400, 920});  // far past the end: clamped at the bottom of the content
    Release();
    // The drag adds 920 - 320 = 600 to the earlier 100, and the sum is cut to the 400 that can be
    // scrolled.
    EXPECT_NEAR(content->AnchoredPosition().y, 400.0f, 1e-3f);

    // Brings the item back to y = 350; at the bottom of the content it sits 400 higher, outside
    // the view, and the click below would miss it.
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
    Click({400, 350});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
