// InputField: an editable one-line text: a tap focuses it, typed text goes in; Enter, Escape or a tap
// elsewhere ends.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine
{

template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;

class InputField : public Selectable, public IPointerClickHandler
{
public:
    enum class ContentType
    {
        Standard,
        IntegerNumber,  // digits, a leading minus
        DecimalNumber,  // digits, one point, a leading minus
    };

    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // 0: no limit (counted in characters, not bytes)
    ContentType contentType = ContentType::Standard;
    WiredEvent<std::string> onValueChanged;
    WiredEvent<std::string> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);  // filtered and limited; raises onValueChanged when it changes
    void SetTextWithoutNotify(std::string text);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();  // raises onEndEdit when it was focused

    void OnPointerClick(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<InputField>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;  // reads typed text, Backspace, Enter and Escape while focused

private:
    std::string Filter(const std::string& text) const;
    void Set(std::string text, bool notify);
    void Refresh();
    std::string text_;
    std::string original_;  // the text when focus began; Escape restores it
    bool focused_ = false;
};
void Reflect(EnumBuilder<InputField::ContentType>& e);

}  // namespace engine
