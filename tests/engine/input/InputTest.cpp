/*
 * Checks the path from raw input events to the values game code reads. Tests inject events into
 * one shared InputState, call Input::Update to turn them into the state of a frame, and then query
 * touches, keys, buttons or an InputAction. Press and release flags last for one update, so the
 * number of Update calls between injection and check matters. Screen size and safe area are the
 * exception: they are read back without an update.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/input/Screen.h"

using namespace engine;

namespace
{

// Input state is global, so it is reset on both sides of a test; a key left held would otherwise
// leak into the next one.
class InputTest : public ::testing::Test
{
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    InputState& State() { return Input::State(); }
};

TEST_F(InputTest, MouseButtonIsSimulatedAsTouchZeroThroughItsWholePress)
{
    // Set before the press, so the simulated touch starts here and the later move is measured from
    // (10, 20): (15, 26) gives a delta of (5, 6).
    State().InjectMousePosition({10, 20});
    State().InjectMouseButton(0, true);
    Input::Update();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::Update();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    State().InjectMousePosition({15, 26});
    Input::Update();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 6));

    State().InjectMouseButton(0, false);
    // The ended touch stays listed for this one frame and is dropped by the next update.
    Input::Update();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::Update();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, RealTouchesReplaceTheSimulatedMouseTouch)
{
    // The mouse is held together with two fingers: it adds no third touch, yet its own button
    // state remains readable.
    State().InjectMouseButton(0, true);
    State().InjectTouch(7, TouchPhase::Began, {100, 100});
    State().InjectTouch(3, TouchPhase::Began, {200, 50});
    Input::Update();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);  // order of first contact
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    EXPECT_TRUE(Input::GetMouseButton(0));  // the mouse itself still reads as held
    EXPECT_THROW(Input::GetTouch(2), std::out_of_range);
}

// When press and release arrive before the same update, the release is held back one frame;
// otherwise a quick tap would be lost to code that polls.
TEST_F(InputTest, PressAndReleaseBetweenTwoFramesShowOneFrameEach)
{
    State().InjectKey(Key::P, true);
    State().InjectKey(Key::P, false);
    State().InjectTouch(1, TouchPhase::Began, {5, 5});
    State().InjectTouch(1, TouchPhase::Ended, {6, 5});
    Input::Update();
    EXPECT_TRUE(Input::GetKeyDown(Key::P));
    EXPECT_FALSE(Input::GetKeyUp(Key::P));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    // Nothing new is injected: this update delivers the postponed release and the touch's end,
    // together with its end position.
    Input::Update();
    EXPECT_TRUE(Input::GetKeyUp(Key::P));
    EXPECT_FALSE(Input::GetKey(Key::P));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(6, 5));

    Input::Update();
    EXPECT_FALSE(Input::GetKeyUp(Key::P));
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, ReleaseAllCancelsFingersAndReleasesKeys)
{
    State().InjectKey(Key::W, true);
    State().InjectTouch(2, TouchPhase::Began, {1, 1});
    Input::Update();
    // The release becomes visible only with the next update. The finger ends as Canceled rather
    // than Ended, so code can tell it from a normal lift.
    State().ReleaseAll();
    Input::Update();
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, ScreenFollowsTheInjectedSizeAndKeepsAWholeScreenSafeArea)
{
    // While no safe area has been set, it follows the screen size.
    State().SetScreenSize(720, 1280);
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 720, 1280));
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    // Once set explicitly, the safe area survives a resize unchanged, even though 1200 is taller
    // than the new height of 720.
    State().SetSafeArea({0, 0, 720, 1200});
    State().SetScreenSize(1280, 720);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 720, 1200));  // a real inset is the platform's to change
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(InputTest, KeyNamesReadBackAndAcceptAliases)
{
    // Walks the enum from 0 up to Count, so a key whose name is missing or shared with another key
    // fails here.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        EXPECT_EQ(KeyFromName(KeyName(static_cast<Key>(k))), static_cast<Key>(k))
            << KeyName(static_cast<Key>(k));
    EXPECT_EQ(KeyFromName("SPACE"), Key::Space);
    EXPECT_EQ(KeyFromName("return"), Key::Enter);
    EXPECT_EQ(KeyFromName("digit7"), Key::Digit7);
    // An unknown name gives an empty result instead of some default key.
    EXPECT_FALSE(KeyFromName("f13"));
}

// The input held during one frame and the axis value it should produce. The sign of stickX decides
// whether the left or the right half of the stick is driven.
struct AxisCase
{
    const char* name;
    std::vector<Key> keys;
    float rightTrigger;
    float leftTrigger;
    float stickX;
    float expected;
};

// Each composite subtracts its own negative part from its positive part, and the result of
// greatest magnitude wins. With S held and the right trigger at 0.3, the keyboard gives -1 and the
// triggers 0.3, so the action reads -1, not their sum of -0.7.
TEST_F(InputTest, OneDimensionalCompositeIsStrongestPositiveMinusStrongestNegative)
{
    InputAction accelerate("accelerate");
    accelerate.AddCompositeBinding("1DAxis")
        .With("Positive", "<Keyboard>/w")
        .With("Negative", "<Keyboard>/s");
    accelerate.AddCompositeBinding("1DAxis")
        .With("Positive", "<Gamepad>/rightTrigger")
        .With("Negative", "<Gamepad>/leftTrigger");
    accelerate.AddCompositeBinding("1DAxis")
        .With("Positive", "<Gamepad>/leftStick/right")
        .With("Negative", "<Gamepad>/leftStick/left");
    accelerate.Enable();

    const AxisCase cases[] = {
        {"nothing", {}, 0, 0, 0, 0},
        {"w", {Key::W}, 0, 0, 0, 1},
        {"s", {Key::S}, 0, 0, 0, -1},
        {"w and s cancel", {Key::W, Key::S}, 0, 0, 0, 0},
        {"triggers", {}, 0.6f, 0.2f, 0, 0.4f},
        {"stick left", {}, 0, 0, -0.7f, -0.7f},
        {"keyboard beats a weaker trigger", {Key::S}, 0.3f, 0, 0, -1},
    };
    for (const AxisCase& c : cases)
    {
        // Clears the keys and axes of the previous case; the action is built once and keeps its
        // bindings and enabled state.
        Input::Reset();
        for (Key k : c.keys)
            State().InjectKey(k, true);
        State().InjectGamepad(GamepadControl::RightTrigger, c.rightTrigger);
        State().InjectGamepad(GamepadControl::LeftTrigger, c.leftTrigger);
        State().InjectGamepad(GamepadControl::LeftStickX, c.stickX);
        Input::Update();
        EXPECT_NEAR(accelerate.ReadValue(), c.expected, 1e-6f) << c.name;
    }
    accelerate.Disable();
    // S from the last case is still held, so the zero comes from the action being disabled.
    EXPECT_EQ(accelerate.ReadValue(), 0.0f);
}

TEST_F(InputTest, PlainBindingsAndAPositiveOnlyCompositeRead)
{
    InputAction brake("brake");
    brake.AddCompositeBinding("1DAxis").With("Positive", "<Keyboard>/space");
    brake.AddBinding("<Gamepad>/buttonSouth");
    brake.Enable();
    // A composite takes one entry for itself and one for each part: 1 + 1 plus the plain binding
    // makes 3.
    ASSERT_EQ(brake.Bindings().size(), 3u);
    EXPECT_TRUE(brake.Bindings()[0].isComposite);
    EXPECT_EQ(brake.Bindings()[1].name, "Positive");
    Input::Update();
    EXPECT_EQ(brake.ReadValue(), 0.0f);
    // Only the plain binding is driven; the idle composite must not hold the value at zero.
    State().InjectGamepad(GamepadControl::ButtonSouth, 1);
    Input::Update();
    EXPECT_EQ(brake.ReadValue(), 1.0f);
}

TEST_F(InputTest, AnUnknownPathReadsZeroAndIsReportedOnce)
{
    LogCapture log;
    InputAction action("look");
    // The path that cannot be resolved comes first, to show that it does not block the valid key
    // binding after it.
    action.AddBinding("<Joystick>/trigger");
    action.AddBinding("<Keyboard>/q");
    action.Enable();
    State().InjectKey(Key::Q, true);
    Input::Update();
    EXPECT_EQ(action.ReadValue(), 1.0f);
    // A second read, made only to show that the warning is not logged again.
    action.ReadValue();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("<Joystick>/trigger"));
}

}  // namespace
