// Toggle: an on/off switch whose check graphic shows while it is on.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine
{

template <class T>
class TypeBuilder;

class Toggle : public Selectable, public IPointerClickHandler
{
public:
    Ref<Graphic> graphic;  // enabled exactly while on
    WiredEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& eventData) override;  // flips it when interactable

    static void Reflect(TypeBuilder<Toggle>& t);

protected:
    void OnEnable() override;

private:
    void Set(bool value, bool notify);
    bool isOn_ = true;
};

}  // namespace engine
