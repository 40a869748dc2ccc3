/*
 * Sends pointer clicks and presses from code through Press, the one place that tests whether the
 * button is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void Button::Reflect(TypeBuilder<Button>& t)
{
    t.Base<Selectable>();
    t.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData&)
{
    Press();
}

void Button::Press()
{
    if (IsInteractable())
        onClick.Invoke();
}

}  // namespace engine
