/*
 * Sets up touch input, a screen size, a driving-state manager and a canvas, then lets tests build
 * a joystick and play finger gestures on it. Each gesture goes through Finger, which injects one
 * touch and steps once. Drag and Release share finger 0, so together they form one full press.
 */
#include "tests/game/support/JoystickFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/run/GameManager.h"
#include "game/run/TouchInput.h"

namespace cartest
{

using namespace engine;

void JoystickFixture::SetUp()
{
    CarFixture::SetUp();
    Input::Reset();
    Input::Install();
    Input::State().SetScreenSize(800, 600);
    manager = Manager(game::GameState::Driving);
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
}

void JoystickFixture::TearDown()
{
    CarFixture::TearDown();
    Input::Reset();
}

game::TouchInput* JoystickFixture::MakeJoystick()
{
    // A static method can't read the canvas member, so the canvas is looked up; front() needs at
    // least one to exist, which SetUp provides.
    Canvas* root = GameObject::FindAll<Canvas>(false).front();
    GameObject* background = GameObject::Create("JoystickBackground", &root->GetTransform());
    auto* backgroundRect = background->AddComponent<RectTransform>();
    backgroundRect->SetSizeDelta(Vector2(150.0f, 150.0f));
    background->AddComponent<Image>();
    GameObject* handle = GameObject::Create("JoystickHandle", &background->GetTransform());
    auto* handleRect = handle->AddComponent<RectTransform>();
    handleRect->SetSizeDelta(Vector2(60.0f, 60.0f));
    handle->AddComponent<Image>();

    GameObject* object = GameObject::Create("Joystick", &root->GetTransform());
    object->SetActive(false);  // fields first, as a scene load does
    auto* joystick = object->AddComponent<game::TouchInput>();
    joystick->joystickBackground = backgroundRect;
    joystick->joystickHandle = handleRect;
    object->SetActive(true);
    return joystick;
}

// The touch is injected before the step, so that step is the one that sees it.
void JoystickFixture::Finger(int fingerId, TouchPhase phase, Vector2 at)
{
    Input::State().InjectTouch(fingerId, phase, at);
    Step();
}

// Takes two steps: Drag({25, 0}) presses at (400, 300), then moves to (425, 300).
void JoystickFixture::Drag(Vector2 delta)
{
    Finger(0, TouchPhase::Began, kCentre);
    Finger(0, TouchPhase::Moved, kCentre + delta);
}

// Without an argument the finger lifts at the screen centre, not where Drag left it.
void JoystickFixture::Release(Vector2 at)
{
    Finger(0, TouchPhase::Ended, at);
}

}  // namespace cartest
