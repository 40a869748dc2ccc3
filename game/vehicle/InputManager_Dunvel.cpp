/*
 * Collects the player's driving inputs once per frame and hands them to the car. Throttle and
 * steering come from the touch joystick and the brake from its action; while driving, the arrow
 * and A/D keys can steer too, but only when the joystick gives no sideways value. The editor
 * commands add default bindings to the actions that are set up.
 */
#include "game/vehicle/InputManager_Dunvel.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/run/GameManager.h"
#include "game/run/TouchInput.h"
#include "game/vehicle/carController.h"

namespace game
{

namespace
{
// An action counts as set up only when it has a name.
bool IsSet(const engine::InputAction& action)
{
    return !action.Name().empty();
}

void AddAxis(engine::InputAction& action, const char* positive, const char* negative)
{
    if (!IsSet(action))
        return;
    auto composite = action.AddCompositeBinding("1DAxis");
    composite.With("Positive", positive);
    // A null negative, as for the brake, leaves the axis one-sided.
    if (negative)
        composite.With("Negative", negative);
}
}  // namespace

void InputManager_Dunvel::Reflect(engine::TypeBuilder<InputManager_Dunvel>& t)
{
    t.Name("game::InputManager_Dunvel").Base<engine::Component>();
    t.Field("carController", &InputManager_Dunvel::carController);
    t.Field("accelerationInput", &InputManager_Dunvel::accelerationInput).Hidden();
    t.Field("steerInput", &InputManager_Dunvel::steerInput).Hidden();
    t.Field("brakeInput", &InputManager_Dunvel::brakeInput).Hidden();
    t.Field("accelerateAction", &InputManager_Dunvel::accelerateAction);
    t.Field("steerAction", &InputManager_Dunvel::steerAction);
    t.Field("brakeAction", &InputManager_Dunvel::brakeAction);
    t.Field("keyboardSteer", &InputManager_Dunvel::keyboardSteer);
    t.Field("keyboardSteerRampTime", &InputManager_Dunvel::keyboardSteerRampTime)
        .Tooltip("0 = keys jump straight to full lock");
    t.Command("Add Default Keyboard Bindings", &InputManager_Dunvel::AddDefaultKeyboardBindings);
    t.Command("Add Default Gamepad Bindings", &InputManager_Dunvel::AddDefaultGamepadBindings);
}

void InputManager_Dunvel::OnEnable()
{
    accelerateAction.Enable();
    steerAction.Enable();
    brakeAction.Enable();
}

void InputManager_Dunvel::OnDisable()
{
    accelerateAction.Disable();
    steerAction.Disable();
    brakeAction.Disable();
}

void InputManager_Dunvel::OnUpdate()
{
    // The member carController hides the class of that name, so the type needs its namespace.
    game::carController* car = carController.Get();
    const TouchInput* joystick = TouchInput::Instance.Get();
    if (!car || !joystick || !IsSet(brakeAction))
    {
        // Missing wiring drives nothing rather than leaving stale inputs on the car.
        accelerationInput = 0.0f;
        steerInput = 0.0f;
        brakeInput = 0.0f;
        if (car)
            car->ProvideInputs(0.0f, 0.0f, 0.0f);
        return;
    }
    accelerationInput = joystick->Vertical();
    steerInput = joystick->Horizontal();
    brakeInput = brakeAction.ReadValue();
    const GameManager* manager = GameManager::Instance.Get();
    // Keys act only during driving; otherwise the eased value goes back to 0, so the next drive
    // starts with no leftover steering.
    if (keyboardSteer && manager && manager->IsDriving())
    {
        // A key is all or nothing; eased like a thumb on the joystick it leaves room to correct.
        const float target = KeyboardSteer();
        // The step is a share of full lock: with a ramp of 0.2 s, a 0.016 s frame moves 0.08, so
        // centre to full lock takes 0.2 s. Unscaled time keeps that pace in slow motion. Without a
        // ramp, 2 covers the whole way from -1 to 1 in one frame.
        const float step =
            keyboardSteerRampTime > 0.0f ? engine::Time::UnscaledDeltaTime() / keyboardSteerRampTime : 2.0f;
        keyboardSteerValue_ = engine::Mathf::MoveTowards(keyboardSteerValue_, target, step);
    }
    else
        keyboardSteerValue_ = 0.0f;
    // Only an exact zero hands steering to the keys; the slightest joystick deflection overrides
    // them.
    if (steerInput == 0.0f)
        steerInput = keyboardSteerValue_;
    car->ProvideInputs(accelerationInput, steerInput, brakeInput);
}

// Keys for both sides cancel to 0, and an arrow held together with its letter still counts once.
float InputManager_Dunvel::KeyboardSteer()
{
    using engine::Input;
    using engine::Key;
    float steer = 0.0f;
    if (Input::GetKey(Key::RightArrow) || Input::GetKey(Key::D))
        steer += 1.0f;
    if (Input::GetKey(Key::LeftArrow) || Input::GetKey(Key::A))
        steer -= 1.0f;
    return steer;
}

void InputManager_Dunvel::AddDefaultKeyboardBindings()
{
    AddAxis(accelerateAction, "<Keyboard>/w", "<Keyboard>/s");
    AddAxis(steerAction, "<Keyboard>/d", "<Keyboard>/a");
    AddAxis(brakeAction, "<Keyboard>/space", nullptr);
    engine::Log::Info("Default keyboard bindings have been applied.");
}

void InputManager_Dunvel::AddDefaultGamepadBindings()
{
    AddAxis(accelerateAction, "<Gamepad>/rightTrigger", "<Gamepad>/leftTrigger");
    AddAxis(steerAction, "<Gamepad>/leftStick/right", "<Gamepad>/leftStick/left");
    AddAxis(brakeAction, "<Gamepad>/buttonSouth", nullptr);
    engine::Log::Info("Default gamepad bindings have been applied.");
}

}  // namespace game
