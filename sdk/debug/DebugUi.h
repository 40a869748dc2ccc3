// DebugUi: small builders for the panel's widgets, laid out by hand in canvas units.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAlignment.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace tarvel
{

struct DebugUi
{
    static constexpr engine::Color Panel{0.08f, 0.09f, 0.12f, 0.92f};
    static constexpr engine::Color ButtonColor{0.22f, 0.25f, 0.32f, 1.0f};
    static constexpr engine::Color ActiveTab{0.95f, 0.62f, 0.15f, 1.0f};
    static constexpr engine::Color InactiveTab{0.22f, 0.25f, 0.32f, 1.0f};

    // An object with a rect anchored at the parent's top-left corner, at (x, -y) with the given size.
    static engine::GameObject* Box(const std::string& name, engine::Transform* parent, float x, float y,
                                   float width, float height);
    // An object stretched over its parent.
    static engine::GameObject* Fill(const std::string& name, engine::Transform* parent);
    static engine::Image* AddImage(engine::GameObject& object, const engine::Color& color,
                                   bool raycast = true);
    static engine::Text* Label(engine::GameObject& parent, const std::string& text, float fontSize,
                               engine::TextAlignment alignment = engine::TextAlignment::Left);
    static engine::Button* AddButton(engine::GameObject& object, const engine::Color& color);
    static engine::Slider* AddSlider(engine::GameObject& object);
    static engine::RectTransform* Rect(engine::GameObject& object);
};

}  // namespace tarvel
