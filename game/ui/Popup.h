// Popup: opens and closes a popup panel with a fade or scale animation, a shadow shown while fully
// open, touch blocking, events and a completion callback. Requests during an animation are dropped.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "game/ui/AnimationSettings.h"

namespace engine
{
class CanvasGroup;
class GameObject;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class Popup : public engine::Component
{
public:
    engine::Ref<engine::RectTransform> target;     // scaled panel; default this object's
    engine::Ref<engine::GameObject> shadow;        // shown only while fully open (optional)
    engine::Ref<engine::CanvasGroup> canvasGroup;  // default this object's; a fade adds one when missing
    engine::WiredEvent<> onEnablePopup;            // raised when fully open
    engine::WiredEvent<> onDisablePopup;           // raised when closing starts
    AnimationSettings openSettings{AnimationType::Fade, 0.25f, engine::EaseType::OutQuad, 3};
    AnimationSettings closeSettings{AnimationType::Fade, 0.2f, engine::EaseType::InQuad, 3};
    bool useUnscaledTime = true;  // animate on real time, unaffected by the game's time scale

    void Open();
    void Open(std::function<void()> callback);  // at once when already open; dropped while animating
    void Close();
    void Close(std::function<void()> callback);  // at once when not open; dropped while animating
    bool IsOpen() const { return opened_; }
    bool IsAnimating() const { return animating_; }

    static void Reflect(engine::TypeBuilder<Popup>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Play(bool opening);
    void Finish(bool opening);

    engine::Vector3 initialScale_{1.0f, 1.0f, 1.0f};
    engine::Sequence sequence_;
    std::function<void()> pendingCallback_;
    bool opened_ = false;  // false at creation, whatever the panel shows in the scene
    bool animating_ = false;
};

}  // namespace game
