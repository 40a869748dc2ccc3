/*
 * Tints a target graphic according to whether a widget is disabled, pressed or normal. Pointer and
 * enable events only maintain pressed_; ApplyTint derives the colour from that flag and
 * IsInteractable, and OnUpdate repeats it each frame because a canvas group can change
 * interactability without any call here.
 */
#include "engine/ui/Selectable.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace engine
{

void Reflect(EnumBuilder<Selectable::Transition>& e)
{
    e.Name("engine::Selectable::Transition")
        .Value("None", Selectable::Transition::None)
        .Value("ColorTint", Selectable::Transition::ColorTint);
}

void Selectable::Reflect(TypeBuilder<Selectable>& t)
{
    t.Base<Component>();
    t.Field("interactable", &Selectable::interactable_);
    t.Field("transition", &Selectable::transition);
    t.Field("colors", &Selectable::colors);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const
{
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::InteractableOf(GetGameObject());
}

void Selectable::OnCreate()
{
    // A graphic that is already assigned wins over the one on this object.
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnDisable()
{
    pressed_ = false;
    // ApplyTint would pick the disabled colour here, so the tint is reset to white directly.
    if (Graphic* graphic = targetGraphic.Get(); graphic && transition == Transition::ColorTint)
        graphic->SetTint(Color::White());
}

void Selectable::OnUpdate()
{
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable())
        return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    // Cleared without asking IsInteractable, so a widget disabled during a press does not stay
    // pressed.
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint()
{
    Graphic* graphic = targetGraphic.Get();
    if (!graphic || transition != Transition::ColorTint)
        return;
    // Disabled outranks pressed: a held button that loses interactability shows the disabled
    // colour at once.
    const Color& state = !IsInteractable() ? colors.disabledColor
                         : pressed_        ? colors.pressedColor
                                           : colors.normalColor;
    graphic->SetTint(state * colors.colorMultiplier);
}

}  // namespace engine
