/*
 * Builds small UI trees in code: each widget is a child object placed by Rect and then given the
 * components that draw it or take input. Create comes first, as the overlay it returns is the
 * parent handed to Label and MakeButton, and MakeButton uses Label for its caption. Nothing is
 * kept here between calls, so callers hold the returned pointers to change texts, add click
 * listeners or hide the overlay.
 */
#include "apps/game/StandInOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace gameapp::standin
{

namespace
{

// With no size delta and no offset, the anchors alone set the rectangle: {0.52, 0.2} to {0.75,
// 0.3} covers 23% of the parent's width and 10% of its height at any screen size.
void Rect(engine::GameObject* object, engine::Vector2 min, engine::Vector2 max)
{
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace

engine::GameObject* Create(engine::GameObject* parent, const char* name)
{
    engine::GameObject* overlay = engine::GameObject::Create(name, &parent->GetTransform());
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 1000;  // over every game canvas
    overlay->AddComponent<engine::GraphicRaycaster>();
    Rect(overlay, {0.0f, 0.0f}, {1.0f, 1.0f});
    engine::GameObject* shade = engine::GameObject::Create("Shade", &overlay->GetTransform());
    Rect(shade, {0.0f, 0.0f}, {1.0f, 1.0f});
    shade->AddComponent<engine::Image>()->SetColor({0.05f, 0.05f, 0.08f, 0.92f});
    return overlay;
}

engine::Text* Label(engine::GameObject* parent, const char* name, engine::Vector2 min, engine::Vector2 max,
                    const std::string& text, float size)
{
    engine::GameObject* object = engine::GameObject::Create(name, &parent->GetTransform());
    Rect(object, min, max);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->alignment = engine::TextAlignment::Center;
    label->SetColor(engine::Color::White());
    // The caption covers its whole button, so as a raycast target it would take the taps meant for
    // the button's image.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* MakeButton(engine::GameObject* parent, const char* name, const char* caption,
                           engine::Color color, engine::Vector2 min, engine::Vector2 max)
{
    engine::GameObject* object = engine::GameObject::Create(name, &parent->GetTransform());
    Rect(object, min, max);
    object->AddComponent<engine::Image>()->SetColor(color);
    auto* button = object->AddComponent<engine::Button>();
    Label(object, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, caption, 40.0f);
    return button;
}

}  // namespace gameapp::standin
