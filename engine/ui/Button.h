// Button: a selectable that raises onClick when pressed and released on it.
#pragma once

#include "engine/core/WiredEvent.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine
{

template <class T>
class TypeBuilder;

class Button : public Selectable, public IPointerClickHandler
{
public:
    // Scene-wired calls first, then listeners added by code (onClick.AddListener).
    WiredEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;  // ignored unless IsInteractable()
    // Raises onClick as a click would (when interactable).
    void Press();

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace engine
