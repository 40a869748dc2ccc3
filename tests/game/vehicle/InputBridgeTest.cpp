/*
 * Checks how the input bridge turns touch, keyboard and gamepad state into the car's steer,
 * acceleration and brake values. Tests inject raw input, step the frame loop and then read what
 * arrived at the car, or what the actions themselves report. Time matters throughout: a frame
 * lasts 0.02 s and keyboard steering is ramped, so expected values depend on how many frames ran.
 * The joystick takes precedence over the keys, and a bridge with a missing part must write zeros.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "game/run/GameManager.h"
#include "game/run/TouchInput.h"
#include "game/vehicle/InputManager_Dunvel.h"
#include "tests/game/support/JoystickFixture.h"

namespace cartest
{
namespace
{

using engine::GamepadControl;
using engine::Input;
using engine::Key;
using engine::Vector2;
using game::InputManager_Dunvel;

class InputBridgeTest : public JoystickFixture
{
protected:
    // A bridge on the car with the three actions named (so set) and the default keyboard bindings.
    static InputManager_Dunvel* MakeBridge(TestCar* car)
    {
        auto* bridge = car->GetGameObject().AddComponent<InputManager_Dunvel>();
        bridge->carController = car;
        bridge->accelerateAction.SetName("Accelerate");
        bridge->steerAction.SetName("Steer");
        bridge->brakeAction.SetName("Brake");
        // Must follow the SetName calls, because the default bindings are added only to actions
        // that are already set.
        bridge->AddDefaultKeyboardBindings();
        return bridge;
    }
    // Runs one frame itself, so callers that count held frames must include it.
    static void Hold(Key key, bool held)
    {
        Input::State().InjectKey(key, held);
        Step();
    }
};

TEST_F(InputBridgeTest, HandsJoystickAndBrakeToTheCar)
{
    MakeJoystick();
    TestCar* car = Car();
    MakeBridge(car);

    // The offset has length 50, so the direction gives 30/50 = 0.6 steer and 40/50 = 0.8
    // acceleration.
    Drag(Vector2(30.0f, 40.0f));  // full range, to the right and forward
    Hold(Key::Space, true);
    EXPECT_NEAR(car->steerInput, 0.6f, 1e-5f);
    EXPECT_NEAR(car->accelerationInput, 0.8f, 1e-5f);
    EXPECT_EQ(car->brakeInput, 1.0f);

    // The same finger moves without lifting. By the end of the frame in Hold, the car must have
    // both the new direction and the released brake.
    Finger(0, engine::TouchPhase::Moved, kCentre + Vector2(100.0f, 0.0f));
    Hold(Key::Space, false);
    EXPECT_EQ(car->steerInput, 1.0f);
    EXPECT_EQ(car->accelerationInput, 0.0f);
    EXPECT_EQ(car->brakeInput, 0.0f);
}

TEST_F(InputBridgeTest, KeyboardSteersWhileDrivingWhenTheJoystickIsIdle)
{
    MakeJoystick();
    TestCar* car = Car();
    MakeBridge(car);
    struct Case
    {
        Key key;
        float steer;
    } cases[] = {
        {Key::LeftArrow, -1.0f}, {Key::RightArrow, 1.0f}, {Key::A, -1.0f}, {Key::D, 1.0f}, {Key::W, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.key));
        Hold(c.key, true);  // one frame of 0.02 s held
        Step(14);           // 0.3 s in all: full lock
        EXPECT_NEAR(car->steerInput, c.steer, 1e-5f);
        EXPECT_EQ(car->accelerationInput, 0.0f);  // the accelerate action is never read
        // Release also takes 15 frames (1 + 14) to ease back, so the next key starts from a
        // centred wheel. Going straight from D to A would need 30 frames to reach the other lock.
        Hold(c.key, false);
        Step(14);
        EXPECT_NEAR(car->steerInput, 0.0f, 1e-5f);
    }

    // The joystick wins over the keys.
    Hold(Key::D, true);
    // Pulls left against the held D key. The exact -1 shows that the two are not added together.
    Drag(Vector2(-100.0f, 0.0f));
    Step();
    EXPECT_EQ(car->steerInput, -1.0f);
    Release(kCentre + Vector2(-100.0f, 0.0f));

    // D is still down, so the zero shows that a held key no longer steers once the state is
    // Finish.
    manager->SetState(game::GameState::Finish);
    Step(2);
    EXPECT_EQ(car->steerInput, 0.0f);
}

TEST_F(InputBridgeTest, AHeldKeyEasesToFullLockAndBackOverTheRampTime)
{
    MakeJoystick();
    TestCar* car = Car();
    InputManager_Dunvel* bridge = MakeBridge(car);
    // Each frame moves the steer value by 0.02 / rampTime. With 0.3 s that is 1/15, so 3 frames
    // give 0.2, 9 give 0.6, and 20 are capped at 1.
    struct Case
    {
        float rampTime;  // s
        int heldFrames;  // of 0.02 s
        float steer;
    } cases[] = {
        {0.3f, 3, 0.2f},  // a short tap only nudges the wheel
        {0.3f, 9, 0.6f},
        {0.3f, 20, 1.0f},  // held on, it stays at full lock
        {0.0f, 1, 1.0f},   // no ramp: straight to full lock
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rampTime << " s ramp, " << c.heldFrames << " frames");
        bridge->keyboardSteerRampTime = c.rampTime;
        Hold(Key::RightArrow, true);
        Step(c.heldFrames - 1);
        EXPECT_NEAR(car->steerInput, c.steer, 1e-4f);
        // Released, it comes back at the same rate, and a key the other way crosses over smoothly.
        Hold(Key::RightArrow, false);
        // Hold has already run one frame of the return: 0.6 becomes 0.6 - 0.0667 = 0.5333. A zero
        // ramp time is handled apart to avoid dividing by it.
        const float back = c.rampTime > 0.0f ? c.steer - 0.02f / c.rampTime : 0.0f;
        EXPECT_NEAR(car->steerInput, back, 1e-4f);
        Hold(Key::LeftArrow, true);
        // The longest crossing, from 14/15 to -1, needs 29 frames, fewer than the 41 run here.
        Step(40);
        EXPECT_NEAR(car->steerInput, -1.0f, 1e-5f);
        Hold(Key::LeftArrow, false);
        Step(40);
        EXPECT_NEAR(car->steerInput, 0.0f, 1e-5f);
    }
}

TEST_F(InputBridgeTest, MissingWiringGivesTheCarZeroInputs)
{
    struct Case
    {
        const char* name;
        bool joystick, brakeAction;
    } cases[] = {{"no joystick", false, true}, {"no brake action", true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh fixture. Ending on SetUp leaves a matching state for the
        // TearDown that the framework runs after the test.
        TearDown();
        SetUp();
        if (c.joystick)
            MakeJoystick();
        TestCar* car = Car();
        InputManager_Dunvel* bridge = MakeBridge(car);
        if (!c.brakeAction)
            bridge->brakeAction.SetName("");
        // Nonzero values left on the car beforehand prove that the bridge writes the zeros, rather
        // than merely leaving defaults untouched.
        car->ProvideInputs(0.5f, 0.7f, 1.0f);
        Input::State().InjectKey(Key::Space, true);
        Input::State().InjectKey(Key::D, true);
        if (c.joystick)
            Drag(Vector2(100.0f, 0.0f));
        Step();
        EXPECT_EQ(car->accelerationInput, 0.0f);
        // Holds even with the joystick dragged fully right and D held: one missing part silences
        // all three inputs, not just its own.
        EXPECT_EQ(car->steerInput, 0.0f);
        EXPECT_EQ(car->brakeInput, 0.0f);
        EXPECT_EQ(bridge->steerInput, 0.0f);
    }

    // Without a car there is nothing to drive: the bridge only keeps zeros.
    auto* bridge = engine::GameObject::Create("Bridge")->AddComponent<InputManager_Dunvel>();
    bridge->brakeAction.SetName("Brake");
    Step();
    EXPECT_EQ(bridge->steerInput, 0.0f);
}

TEST_F(InputBridgeTest, DefaultBindingsCommandsFillTheSetActions)
{
    auto* bridge = engine::GameObject::Create("Bridge")->AddComponent<InputManager_Dunvel>();
    bridge->accelerateAction.SetName("Accelerate");
    bridge->brakeAction.SetName("Brake");  // the steer action stays unset
    bridge->AddDefaultKeyboardBindings();
    bridge->AddDefaultGamepadBindings();
    // An unset action is skipped, yet both commands still log that they were applied.
    EXPECT_TRUE(bridge->steerAction.Bindings().empty());
    EXPECT_TRUE(log.Contains("Default keyboard bindings have been applied."));
    EXPECT_TRUE(log.Contains("Default gamepad bindings have been applied."));

    // Each row sets either a key or a gamepad control, never both. W and S, like the two triggers,
    // are opposite ends of the one accelerate action.
    struct Case
    {
        const char* name;
        std::optional<Key> key;                 // held
        std::optional<GamepadControl> control;  // fully pressed
        float accelerate, brake;                // the actions' values
    } cases[] = {
        {"w", Key::W, std::nullopt, 1.0f, 0.0f},
        {"s", Key::S, std::nullopt, -1.0f, 0.0f},
        {"space", Key::Space, std::nullopt, 0.0f, 1.0f},
        {"right trigger", std::nullopt, GamepadControl::RightTrigger, 1.0f, 0.0f},
        {"left trigger", std::nullopt, GamepadControl::LeftTrigger, -1.0f, 0.0f},
        {"button south", std::nullopt, GamepadControl::ButtonSouth, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.key)
            Input::State().InjectKey(*c.key, true);
        if (c.control)
            Input::State().InjectGamepad(*c.control, 1.0f);
        Step();
        EXPECT_EQ(bridge->accelerateAction.ReadValue(), c.accelerate);
        EXPECT_EQ(bridge->brakeAction.ReadValue(), c.brake);
        if (c.key)
            Input::State().InjectKey(*c.key, false);
        if (c.control)
            Input::State().InjectGamepad(*c.control, 0.0f);
        // A frame with the input released lets the actions return to neutral; otherwise W's +1
        // would still be active when S is tested.
        Step();
    }
}

}  // namespace
}  // namespace cartest
