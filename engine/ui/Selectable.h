// Selectable: the base of widgets a player presses (buttons, sliders, toggles...): interactable and tint.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine
{

template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler
{
public:
    enum class Transition
    {
        None,
        ColorTint,  // the target graphic is tinted by the state's colour
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // defaults to a graphic on the same object

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Interactable itself, enabled on an active object, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<Selectable>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;  // keeps the tint in step with canvas groups changed from outside
    void ApplyTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};
void Reflect(EnumBuilder<Selectable::Transition>& e);

}  // namespace engine
