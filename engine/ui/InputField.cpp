/*
 * Keeps one line of UTF-8 text and edits it from keyboard input while the field has focus. Every
 * change made through the setters or by typing goes through Set, which filters the text, stores
 * it, refreshes the label and placeholder, and then raises the change event if asked. Focus is
 * tied to the event system's selection: activating selects this object, and OnUpdate ends the edit
 * once something else is selected or the field stops being interactable.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/base/Utf16.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/EventSystem.h"

namespace engine
{

namespace
{

// Counts the bytes that start a character by skipping UTF-8 continuation bytes (10xxxxxx), so a
// two-byte letter counts as one.
size_t CharacterCount(const std::string& text)
{
    size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

// Pops bytes from the end up to and including the character's first byte, so no partial sequence
// stays behind. Empty text is left as it is.
void RemoveLastCharacter(std::string& text)
{
    while (!text.empty())
    {
        const unsigned char c = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((c & 0xC0) != 0x80)
            return;
    }
}

}  // namespace

void Reflect(EnumBuilder<InputField::ContentType>& e)
{
    e.Name("engine::InputField::ContentType")
        .Value("Standard", InputField::ContentType::Standard)
        .Value("IntegerNumber", InputField::ContentType::IntegerNumber)
        .Value("DecimalNumber", InputField::ContentType::DecimalNumber);
}

void InputField::Reflect(TypeBuilder<InputField>& t)
{
    t.Base<Selectable>();
    t.Field("textComponent", &InputField::textComponent);
    t.Field("placeholder", &InputField::placeholder);
    t.Field("characterLimit", &InputField::characterLimit).Tooltip("characters; 0 = no limit");
    t.Field("contentType", &InputField::contentType);
    t.Field("text", &InputField::text_);
    t.Field("onValueChanged", &InputField::onValueChanged);
    t.Field("onEndEdit", &InputField::onEndEdit);
    t.Method("SetText", [](InputField& self, const std::string& value) { self.SetText(value); });
}

// Rebuilds the text one code point at a time, dropping what the content type refuses. As a
// DecimalNumber, "1-2.3.4" becomes "12.34": the minus is not first and the second point is one too
// many.
std::string InputField::Filter(const std::string& text) const
{
    std::string out;
    bool point = false;
    for (size_t pos = 0; pos < text.size();)
    {
        // DecodeUtf8 moves pos forward; the loop has no step of its own.
        const char32_t c = Utf16::DecodeUtf8(text, pos);
        if (c == U'\n' || c == U'\r')
            continue;  // one line
        if (contentType != ContentType::Standard)
        {
            const bool digit = c >= U'0' && c <= U'9';
            const bool minus = c == U'-' && out.empty();
            const bool dot = contentType == ContentType::DecimalNumber && c == U'.' && !point;
            if (!digit && !minus && !dot)
                continue;
            point = point || dot;
        }
        // Checked against the accepted characters only, so refused ones do not use up the limit.
        if (characterLimit > 0 && CharacterCount(out) >= static_cast<size_t>(characterLimit))
            break;
        Utf16::AppendUtf8(out, c);
    }
    return out;
}

void InputField::SetText(std::string text)
{
    Set(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text)
{
    Set(std::move(text), false);
}

void InputField::Set(std::string text, bool notify)
{
    std::string filtered = Filter(text);
    // Compared after filtering: typing a refused character leaves the text equal, and no event is
    // raised.
    if (filtered == text_)
        return;
    // Stored before the refresh and the event, so a listener that calls GetText sees the new
    // value.
    text_ = std::move(filtered);
    Refresh();
    if (notify)
        onValueChanged.Invoke(text_);
}

void InputField::Refresh()
{
    if (Text* label = textComponent.Get())
        label->SetText(text_);
    if (Graphic* hint = placeholder.Get())
        hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField()
{
    if (!IsInteractable())
        return;
    // A second tap during an edit must not replace the text that Escape goes back to.
    if (!focused_)
        original_ = text_;
    focused_ = true;
    EventSystem::SetSelected(&GetGameObject());
}

void InputField::DeactivateInputField()
{
    if (!focused_)
        return;
    // Cleared before the calls below, so an onEndEdit listener that deactivates the field again
    // returns at once and the event is not raised twice.
    focused_ = false;
    // When another object already holds the selection it is left alone; clearing it here would
    // take it away from that object.
    if (EventSystem::CurrentSelected() == &GetGameObject())
        EventSystem::SetSelected(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&)
{
    ActivateInputField();
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    // The text field can be set by reflection without passing Set, so the label and placeholder
    // are brought in line here.
    Refresh();
}

void InputField::OnDisable()
{
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnUpdate()
{
    Selectable::OnUpdate();
    if (!focused_)
        return;
    if (EventSystem::CurrentSelected() != &GetGameObject() || !IsInteractable())
    {
        DeactivateInputField();  // a tap elsewhere took the selection
        return;
    }
    if (Input::GetKeyDown(Key::Escape))
    {
        // Restoring comes before ending, so onEndEdit carries the original text.
        SetText(original_);
        DeactivateInputField();
        return;
    }
    // Edits a copy, because Set compares the new text with text_ to detect a change. Backspace
    // acts before this frame's typed characters are added.
    std::string edited = text_;
    if (Input::GetKeyDown(Key::Backspace))
        RemoveLastCharacter(edited);
    edited += Input::InputString();
    SetText(edited);
    // Tested after SetText, so characters typed in the same frame as Enter are part of the final
    // text.
    if (Input::GetKeyDown(Key::Enter))
        DeactivateInputField();
}

}  // namespace engine
