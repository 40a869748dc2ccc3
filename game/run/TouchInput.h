// TouchInput: the floating on-screen joystick of a run. It appears where a finger lands while driving,
// follows that finger only, and publishes two axes that the car's input bridge reads every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine
{
class Canvas;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class TouchInput : public engine::Component
{
public:
    static inline engine::Ref<TouchInput> Instance;  // the first joystick; a second one destroys its object

    engine::Ref<engine::RectTransform> joystickBackground;  // shown where the finger lands
    engine::Ref<engine::RectTransform> joystickHandle;      // child of the background, follows the drag
    float handleRange = 50.0f;                              // handle travel (pixels)
    float deadZone = 0.1f;                                  // share of the range that reads as 0
    engine::Ref<engine::Canvas> canvas;                     // from the parents at creation
    engine::Ref<engine::Component> uiCamera;                // the canvas's camera unless it is an overlay
    engine::Vector2 startPosition;                          // screen point where the finger landed (pixels)
    int activeTouchId = -1;                                 // finger followed, -1 = none

    float Horizontal() const { return horizontal_; }  // -1..1, steers
    float Vertical() const { return vertical_; }      // -1..1, the forward axis
    bool IsTouching() const { return isTouching_; }

    void CreateJoystickUI();  // editor: a canvas (when none), background and handle

    static void Reflect(engine::TypeBuilder<TouchInput>& t);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HandleTouchInput();
    void ShowJoystick(const engine::Vector2& screenPoint);
    void OnTouchMove(const engine::Vector2& screenPoint);
    void ResetJoystick();
    void SetJoystickVisible(bool visible);

    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    bool isTouching_ = false;
};

}  // namespace game
