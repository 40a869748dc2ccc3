// JoystickFixture: an 800 x 600 screen with a run controller, an overlay canvas and the floating joystick
// on it, fed by injected fingers one frame at a time.
#pragma once

#include "engine/input/TouchPhase.h"
#include "engine/math/Vector2.h"
#include "game/run/GameState.h"
#include "tests/game/support/CarFixture.h"

namespace engine
{
class Canvas;
class RectTransform;
}  // namespace engine

namespace game
{
class GameManager;
class TouchInput;
}  // namespace game

namespace cartest
{

class JoystickFixture : public CarFixture
{
public:
    static constexpr engine::Vector2 kCentre{400.0f, 300.0f};  // screen centre (pixels)

    // The joystick (range 50, dead zone 0.1) under "Canvas", its background and handle hidden.
    static game::TouchInput* MakeJoystick();
    // One frame in which the finger has the given phase at the given screen point.
    static void Finger(int fingerId, engine::TouchPhase phase, engine::Vector2 at);
    // Presses finger 0 at the centre, drags it by delta and leaves it down.
    static void Drag(engine::Vector2 delta);
    static void Release(engine::Vector2 at = kCentre);

protected:
    void SetUp() override;
    void TearDown() override;

    game::GameManager* manager = nullptr;  // in Driving
    engine::Canvas* canvas = nullptr;
};

}  // namespace cartest
