// StandInOverlay: the widgets the desktop stand-in screens (ads, store) are built from: a full-screen
// canvas over every game canvas whose shade blocks the game's buttons, centred labels and plain buttons.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine
{
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace gameapp::standin
{

// Child `name` of `parent`, stretched over the whole screen; starts active.
engine::GameObject* Create(engine::GameObject* parent, const char* name);
// min and max are anchors in the parent's rectangle (0..1).
engine::Text* Label(engine::GameObject* parent, const char* name, engine::Vector2 min, engine::Vector2 max,
                    const std::string& text, float size);
engine::Button* MakeButton(engine::GameObject* parent, const char* name, const char* caption,
                           engine::Color color, engine::Vector2 min, engine::Vector2 max);

}  // namespace gameapp::standin
