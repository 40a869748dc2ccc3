/*
 * Assembles the debug panel's widgets from engine objects and components. Box and Fill create the
 * objects and place them, and the other builders add components to an object they are given.
 * Buttons and sliders take pointer hits on their own background image, while labels and slider
 * fills are kept out of hit testing so that they don't cover it.
 */
#include "sdk/debug/DebugUi.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace tarvel
{

// Reuses a rect that is already there, so it can be called on the same object repeatedly without
// adding a second one.
engine::RectTransform* DebugUi::Rect(engine::GameObject& object)
{
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? rect : object.AddComponent<engine::RectTransform>();
}

engine::GameObject* DebugUi::Box(const std::string& name, engine::Transform* parent, float x, float y,
                                 float width, float height)
{
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::RectTransform* rect = Rect(*object);
    // Both anchors and the pivot sit at the top-left corner, where y grows upwards. Callers count
    // y downwards, hence the minus sign below: y = 100 is stored as -100, 100 units below the
    // parent's top edge.
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta({width, height});
    rect->SetAnchoredPosition({x, -y});
    return object;
}

engine::GameObject* DebugUi::Fill(const std::string& name, engine::Transform* parent)
{
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    engine::RectTransform* rect = Rect(*object);
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    // With the anchors on opposite corners the size is relative to the parent, so zero means
    // exactly as large as the parent.
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    return object;
}

engine::Image* DebugUi::AddImage(engine::GameObject& object, const engine::Color& color, bool raycast)
{
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Text* DebugUi::Label(engine::GameObject& parent, const std::string& text, float fontSize,
                             engine::TextAlignment alignment)
{
    // The text gets an object of its own, so the parent can carry an image or a button as well.
    engine::GameObject* object = Fill("Label", &parent.GetTransform());
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->enableWordWrapping = false;
    // Lets a press on the caption reach the button image behind it.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* DebugUi::AddButton(engine::GameObject& object, const engine::Color& color)
{
    // The image comes with raycasting on, as it is the surface the button is pressed on.
    AddImage(object, color, true);
    return object.AddComponent<engine::Button>();
}

engine::Slider* DebugUi::AddSlider(engine::GameObject& object)
{
    AddImage(object, ButtonColor, true);
    engine::GameObject* fill = Fill("Fill", &object.GetTransform());
    // No raycast here, so presses go to the background image on the slider's own object.
    AddImage(*fill, ActiveTab, false);
    auto* slider = object.AddComponent<engine::Slider>();
    slider->fillRect = Rect(*fill);
    return slider;
}

}  // namespace tarvel
