// InputManager_Dunvel: the car's input bridge. Every frame it hands the joystick's axes and a brake
// action to the car; on a desktop the arrow keys or A/D steer while the joystick is idle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputAction.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class carController;

class InputManager_Dunvel : public engine::Component
{
public:
    engine::Ref<game::carController> carController;  // the car that receives the inputs
    float accelerationInput = 0.0f;                  // last joystick forward axis, -1..1
    float steerInput = 0.0f;                         // last steering, -1..1
    float brakeInput = 0.0f;                         // last brake action value
    engine::InputAction accelerateAction;            // enabled with the bridge, never read
    engine::InputAction steerAction;                 // enabled with the bridge, never read
    engine::InputAction brakeAction;                 // read every frame; an action without a name is unset
    bool keyboardSteer = true;  // arrows or A/D steer while driving when the joystick's side axis is 0
    float keyboardSteerRampTime = 0.3f;  // a held key's time from straight to full lock, and back (s)

    void AddDefaultKeyboardBindings();  // editor
    void AddDefaultGamepadBindings();   // editor

    static void Reflect(engine::TypeBuilder<InputManager_Dunvel>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    static float KeyboardSteer();

    float keyboardSteerValue_ = 0.0f;  // eased towards the held keys' direction
};

}  // namespace game
