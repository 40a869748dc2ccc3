/*
 * Feeds scripted fingers to a TouchInput joystick and reads back its axes, handle position,
 * visibility and the finger it follows. Drag, Finger and Release take effect by the time they
 * return, so checks follow them directly, while a change of game state needs a Step before the
 * joystick reacts. The numbers rest on a canvas where one unit is one pixel, a centre at (400,
 * 300) and a handle range of 50. A press places the joystick, moves of that same finger deflect
 * it, and lifting the finger, leaving Driving or closing its panel resets it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/run/GameManager.h"
#include "game/run/TouchInput.h"
#include "tests/game/support/JoystickFixture.h"

namespace cartest
{
namespace
{

using engine::TouchPhase;
using engine::Vector2;
using game::GameState;
using game::TouchInput;

using JoystickTest = JoystickFixture;

// Reads the background's own active flag and not that of its parents, so it tells whether the
// joystick itself switched the drawing on or off. The background must be assigned.
bool Shown(const TouchInput& joystick)
{
    return joystick.joystickBackground->GetGameObject().ActiveSelf();
}

// The axes grow from the dead zone's edge, not from the centre. With a range of 50 and a dead zone
// of 0.1 the edge is at 5 pixels, so a drag of 27.5 gives (27.5 - 5) / (50 - 5) = 0.5. Direction
// is kept when clamping: (-80, 60) is 100 long and ends as the handle at (-40, 30) and the axes at
// (-0.8, 0.6).
TEST_F(JoystickTest, AxesRiseFromTheDeadZoneEdgeAndTheHandleStopsAtTheRange)
{
    TouchInput* joystick = MakeJoystick();
    struct Case
    {
        Vector2 drag;  // pixels
        float horizontal, vertical;
        // The handle follows the finger even inside the dead zone, so a drag of 4 moves it by 4
        // while the axes stay at 0.
        Vector2 handle;  // canvas units
    } cases[] = {
        {{4.0f, 0.0f}, 0.0f, 0.0f, {4.0f, 0.0f}},            // inside the dead zone
        {{0.0f, 27.5f}, 0.0f, 0.5f, {0.0f, 27.5f}},          // halfway from the edge to full range
        {{100.0f, 0.0f}, 1.0f, 0.0f, {50.0f, 0.0f}},         // clamped at the range
        {{-30.0f, -40.0f}, -0.6f, -0.8f, {-30.0f, -40.0f}},  // full range along the drag
        {{-80.0f, 60.0f}, -0.8f, 0.6f, {-40.0f, 30.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
        Drag(c.drag);
        EXPECT_TRUE(joystick->IsTouching());
        EXPECT_NEAR(joystick->Horizontal(), c.horizontal, 1e-5f);
        EXPECT_NEAR(joystick->Vertical(), c.vertical, 1e-5f);
        const Vector2 handle = joystick->joystickHandle->AnchoredPosition();
        EXPECT_NEAR(handle.x, c.handle.x, 1e-4f);
        EXPECT_NEAR(handle.y, c.handle.y, 1e-4f);
        // Ends the touch so that the next case begins with a fresh press. The zeros after it are
        // compared exactly, as they are a reset and not a computed result.
        Release();
        EXPECT_FALSE(joystick->IsTouching());
        EXPECT_EQ(joystick->Horizontal(), 0.0f);
        EXPECT_EQ(joystick->Vertical(), 0.0f);
        EXPECT_FALSE(Shown(*joystick));
    }
}

TEST_F(JoystickTest, BackgroundAppearsUnderTheFinger)
{
    TouchInput* joystick = MakeJoystick();
    EXPECT_FALSE(Shown(*joystick));
    Finger(0, TouchPhase::Began, Vector2(500.0f, 350.0f));
    EXPECT_TRUE(Shown(*joystick));
    const Vector2 at = joystick->joystickBackground->AnchoredPosition();
    // The anchored position counts from the canvas centre: (500, 350) - (400, 300) = (100, 50).
    EXPECT_NEAR(at.x, 100.0f, 1e-4f);
    EXPECT_NEAR(at.y, 50.0f, 1e-4f);
    // The press itself is the new centre, so it deflects nothing until the finger moves.
    EXPECT_EQ(joystick->joystickHandle->AnchoredPosition(), Vector2::Zero());
}

TEST_F(JoystickTest, FollowsOnlyTheFirstFingerAndReCentresOnlyOnANewPress)
{
    TouchInput* joystick = MakeJoystick();
    Finger(0, TouchPhase::Began, kCentre);
    Finger(1, TouchPhase::Began, Vector2(100.0f, 100.0f));
    EXPECT_EQ(joystick->activeTouchId, 0);

    // 100 pixels to the right would be full deflection if this finger were followed, so the zero
    // shows that it is ignored.
    Finger(1, TouchPhase::Moved, Vector2(200.0f, 100.0f));
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
    Finger(0, TouchPhase::Moved, kCentre + Vector2(0.0f, 27.5f));
    EXPECT_NEAR(joystick->Vertical(), 0.5f, 1e-5f);
    EXPECT_EQ(joystick->Horizontal(), 0.0f);

    // The first finger lifts: the joystick resets, and the second finger, still down, never takes over.
    Release(kCentre + Vector2(0.0f, 27.5f));
    EXPECT_FALSE(joystick->IsTouching());
    // -1 stands for no finger, since 0 is a valid finger id.
    EXPECT_EQ(joystick->activeTouchId, -1);
    Finger(1, TouchPhase::Moved, Vector2(300.0f, 100.0f));
    EXPECT_FALSE(joystick->IsTouching());
    EXPECT_EQ(joystick->Horizontal(), 0.0f);

    Finger(2, TouchPhase::Began, Vector2(600.0f, 200.0f));
    EXPECT_EQ(joystick->activeTouchId, 2);
    Finger(2, TouchPhase::Moved, Vector2(650.0f, 200.0f));
    // 50 pixels from the new press is the whole range. Measured from the first press at the
    // centre, the offset would be (250, -100) and the axis only about 0.93, so this also proves
    // the re-centring.
    EXPECT_NEAR(joystick->Horizontal(), 1.0f, 1e-5f);
}

// Whether a finger belongs to the UI is settled when it lands and holds until it lifts, for each
// finger by itself.
TEST_F(JoystickTest, AFingerThatLandsOnTheUiNeverTakesTheJoystick)
{
    TouchInput* joystick = MakeJoystick();
    engine::EventSystem::Install();
    canvas->GetGameObject().AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", &canvas->GetTransform());
    // Covers x from 350 to 450 and y from 250 to 350, so a press at the centre hits it and one at
    // (100, 100) does not.
    panel->AddComponent<engine::RectTransform>()->SetSizeDelta(Vector2(100.0f, 100.0f));  // at the centre
    panel->AddComponent<engine::Image>();

    Finger(0, TouchPhase::Began, kCentre);
    Finger(0, TouchPhase::Moved, kCentre + Vector2(100.0f, 0.0f));  // off the panel, still the UI's
    EXPECT_FALSE(joystick->IsTouching());
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
    EXPECT_FALSE(Shown(*joystick));
    Finger(1, TouchPhase::Began, Vector2(100.0f, 100.0f));  // beside it, while the first is held
    EXPECT_EQ(joystick->activeTouchId, 1);
    Finger(1, TouchPhase::Moved, Vector2(150.0f, 100.0f));
    EXPECT_NEAR(joystick->Horizontal(), 1.0f, 1e-5f);
    Release(kCentre + Vector2(100.0f, 0.0f));
    EXPECT_EQ(joystick->activeTouchId, 1) << "the UI's finger lifting is not the joystick's";
    // The event system is global and would go on claiming touches in later tests. The checks above
    // are non-fatal, so this line is reached even when one fails; a fatal one would skip it.
    engine::EventSystem::Reset();
}

TEST_F(JoystickTest, LeavingDrivingResetsAndIgnoresTouches)
{
    TouchInput* joystick = MakeJoystick();
    Drag(Vector2(100.0f, 0.0f));
    // Fatal, because the zeros checked below prove a reset only if the joystick was deflected
    // first.
    ASSERT_EQ(joystick->Horizontal(), 1.0f);

    manager->SetState(GameState::Finish);
    Step();
    EXPECT_FALSE(joystick->IsTouching());
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
    EXPECT_EQ(joystick->activeTouchId, -1);
    EXPECT_FALSE(Shown(*joystick));

    // Lifts the old finger so that the drag after it is a new press, refused because of the state
    // and not because a touch was still held.
    Release(kCentre + Vector2(100.0f, 0.0f));
    Drag(Vector2(0.0f, 100.0f));
    EXPECT_FALSE(joystick->IsTouching());
    EXPECT_EQ(joystick->Vertical(), 0.0f);
    EXPECT_FALSE(Shown(*joystick));
}

TEST_F(JoystickTest, HidesWhenTheDrivingPanelThatCarriesItCloses)
{
    // In the game the joystick's component sits on the driving panel, which closes as the run ends, while
    // the drawn joystick hangs off the canvas: the panel's closing is the last the component sees.
    TouchInput* joystick = MakeJoystick();
    engine::GameObject* panel = engine::GameObject::Create("Driving", &canvas->GetTransform());
    joystick->GetTransform().SetParent(&panel->GetTransform());
    Drag(Vector2(-100.0f, 0.0f));
    ASSERT_TRUE(Shown(*joystick));

    // The panel closes before the state changes, so the component gets no update in the Finish
    // state and must reset itself on being disabled.
    panel->SetActive(false);
    manager->SetState(GameState::Finish);
    Step();
    EXPECT_FALSE(Shown(*joystick));
    EXPECT_FALSE(joystick->IsTouching());
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
    EXPECT_EQ(joystick->activeTouchId, -1);

    // The next run: the finger still held from the last one does not take the joystick, a new press does.
    manager->SetState(GameState::Driving);
    panel->SetActive(true);
    // The held finger sends only a move and no new press, which is not enough to take the
    // joystick.
    Finger(0, TouchPhase::Moved, kCentre + Vector2(-100.0f, 0.0f));
    EXPECT_FALSE(Shown(*joystick));
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
    Release();
    Drag(Vector2(100.0f, 0.0f));
    EXPECT_TRUE(Shown(*joystick));
    EXPECT_EQ(joystick->Horizontal(), 1.0f);
}

// A dead zone of 1 leaves no way between edge and full range, 1.5 makes it negative, and a range
// of 0 or -10 gives nothing to divide by. The touch is still taken in these cases; only the axes
// stay at zero instead of turning infinite, undefined or reversed.
TEST_F(JoystickTest, UnusableRangeOrDeadZoneKeepsTheAxesAtZero)
{
    TouchInput* joystick = MakeJoystick();
    struct Case
    {
        float handleRange, deadZone;
    } cases[] = {{50.0f, 1.0f}, {50.0f, 1.5f}, {0.0f, 0.1f}, {-10.0f, 0.1f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "range " << c.handleRange << ", dead zone " << c.deadZone);
        joystick->handleRange = c.handleRange;
        joystick->deadZone = c.deadZone;
        Drag(Vector2(100.0f, 40.0f));
        EXPECT_TRUE(joystick->IsTouching());
        EXPECT_EQ(joystick->Horizontal(), 0.0f);
        EXPECT_EQ(joystick->Vertical(), 0.0f);
        Release();
    }
}

TEST_F(JoystickTest, ASecondJoystickRemovesItself)
{
    TouchInput* first = MakeJoystick();
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<TouchInput>();
    // Decided while the component is being added, with no frame in between. The whole object is
    // marked, not just the component, and it is still readable here because removal is only
    // pending.
    EXPECT_TRUE(other->IsPendingDestroy());
    EXPECT_EQ(TouchInput::Instance.Get(), first);
}

TEST_F(JoystickTest, CreatedJoystickUiWorksWithoutASceneCanvas)
{
    engine::Object::Destroy(&canvas->GetGameObject());
    // Lets the destruction take effect, so that CreateJoystickUI finds no canvas and has to make
    // one. The fixture's `canvas` must not be used after this.
    Step();
    auto* joystick = engine::GameObject::Create("Joystick")->AddComponent<TouchInput>();
    joystick->CreateJoystickUI();

    ASSERT_TRUE(joystick->canvas);
    engine::GameObject& created = joystick->canvas->GetGameObject();
    EXPECT_EQ(created.Name(), "Canvas");
    EXPECT_EQ(joystick->canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_NE(created.GetComponent<engine::CanvasScaler>(), nullptr);
    EXPECT_NE(created.GetComponent<engine::GraphicRaycaster>(), nullptr);
    // Fatal, since the lines below dereference both.
    ASSERT_TRUE(joystick->joystickBackground && joystick->joystickHandle);
    EXPECT_EQ(joystick->joystickBackground->SizeDelta(), Vector2(150.0f, 150.0f));
    EXPECT_EQ(joystick->joystickHandle->SizeDelta(), Vector2(60.0f, 60.0f));
    // As a child of the background, the handle moves along with it and its anchored position is
    // the deflection alone.
    EXPECT_EQ(joystick->joystickHandle->GetTransform().Parent(),
              &joystick->joystickBackground->GetTransform());
    EXPECT_FALSE(Shown(*joystick));
    EXPECT_TRUE(log.Contains("Joystick UI создан! Не забудь добавить спрайты для красоты."));

    Finger(0, TouchPhase::Began, Vector2(200.0f, 200.0f));
    EXPECT_TRUE(Shown(*joystick));
    const Vector2 at = joystick->joystickBackground->AnchoredPosition();
    // (200, 200) - (400, 300) = (-200, -100): the created canvas measures from its centre just as
    // the fixture's does.
    EXPECT_NEAR(at.x, -200.0f, 1e-4f);
    EXPECT_NEAR(at.y, -100.0f, 1e-4f);
}

}  // namespace
}  // namespace cartest
