/*
 * Flips a stored on/off state by click or by call, showing or hiding the check graphic to match,
 * with an optional event.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void Toggle::Reflect(TypeBuilder<Toggle>& t)
{
    t.Base<Selectable>();
    t.Field("graphic", &Toggle::graphic);
    t.Field("isOn", &Toggle::isOn_);
    t.Field("onValueChanged", &Toggle::onValueChanged);
    t.Method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    // Reflection writes isOn_ without going through Set, so the graphic is matched to it here.
    if (Graphic* g = graphic.Get())
        g->SetEnabled(isOn_);
}

void Toggle::SetIsOn(bool value)
{
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    Set(value, false);
}

void Toggle::Set(bool value, bool notify)
{
    if (isOn_ == value)
        return;
    // State and graphic are both updated before listeners run.
    isOn_ = value;
    if (Graphic* g = graphic.Get())
        g->SetEnabled(isOn_);
    if (notify)
        onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (IsInteractable())
        SetIsOn(!isOn_);
}

}  // namespace engine
