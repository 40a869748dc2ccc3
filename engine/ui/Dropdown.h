// Dropdown: picks one of a list of options; a click opens the list below it, a pick or an outside tap closes
// it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/ui/DropdownOption.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine
{

template <class T>
class TypeBuilder;

class Dropdown : public Selectable, public IPointerClickHandler
{
public:
    std::vector<DropdownOption> options;
    Ref<Text> captionText;     // shows the chosen option
    float itemHeight = 40.0f;  // canvas units per list row
    WiredEvent<int> onValueChanged;

    int Value() const { return value_; }
    void SetValue(int index);  // clamped to the options; raises onValueChanged when it changes
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();  // builds the list ("Dropdown List", one "Item N" button per option) over the canvas
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }

    void OnPointerClick(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<Dropdown>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int index, bool notify);
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine
