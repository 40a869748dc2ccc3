/*
 * Adjusts a panel's height or position by the unsafe band at the top of the screen. OnStart
 * records the panel's starting layout and then raises Activate, whose wired Apply method converts
 * the band with TopInset and writes the result.
 */
#include "game/ui/SafeAreaHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/math/Rect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game
{

void SafeAreaHandler::Reflect(engine::TypeBuilder<SafeAreaHandler>& t)
{
    t.Name("game::SafeAreaHandler").Base<engine::Component>();
    t.Field("Activate", &SafeAreaHandler::Activate);
    t.Field("scale", &SafeAreaHandler::scale);
    t.Method("ApplySafeAreaWithSize", &SafeAreaHandler::ApplySafeAreaWithSize);
    t.Method("ApplySafeAreaWithHeight", &SafeAreaHandler::ApplySafeAreaWithHeight);
    t.Method("ApplySafeAreaOffset", &SafeAreaHandler::ApplySafeAreaOffset);
}

void SafeAreaHandler::OnStart()
{
    rect_ = GetGameObject().GetComponent<engine::RectTransform>();
    // The search starts at the parent, so a canvas on this object itself is not the one used.
    if (const engine::Transform* parent = GetTransform().Parent())
        canvas_ = parent->GetGameObject().GetComponentInParent<engine::Canvas>();
    if (engine::RectTransform* rect = rect_.Get())
    {
        // Each Apply method works from these values, so repeated calls do not add up.
        startSize_ = rect->SizeDelta();
        startPosition_ = rect->AnchoredPosition();
    }
    // Must come last: the Apply methods need the rect, canvas and starting values set above.
    Activate.Invoke();
}

float SafeAreaHandler::TopInset() const
{
    const engine::Canvas* canvas = canvas_.Get();
    // No canvas, or one scaled to nothing, gives no usable unit: no inset rather than a division by zero.
    const float unit = canvas ? canvas->GetTransform().LocalScale().x : 0.0f;
    if (unit == 0.0f)
        return 0.0f;
    const engine::Rect safe = engine::Screen::SafeArea();
    // The safe area's top edge is y + height. On a 2400 pixel screen with y 50 and height 2250,
    // 100 pixels remain; at a canvas scale of 2 that is 50 units.
    return (static_cast<float>(engine::Screen::Height()) - (safe.height + safe.y)) / unit;
}

void SafeAreaHandler::ApplySafeAreaWithSize()
{
    if (engine::RectTransform* rect = rect_.Get())
        rect->SetSizeDelta({startSize_.x, startSize_.y + TopInset() * scale});
}

void SafeAreaHandler::ApplySafeAreaWithHeight()
{
    if (engine::RectTransform* rect = rect_.Get())
        rect->SetAnchoredPosition({startPosition_.x, startPosition_.y - TopInset() * scale});
}

void SafeAreaHandler::ApplySafeAreaOffset()
{
    if (engine::RectTransform* rect = rect_.Get())
    {
        const float inset = TopInset() * scale;
        rect->SetSizeDelta({startSize_.x, startSize_.y - inset});
        // Half the inset keeps the bottom edge in place for a centred pivot: a 200 unit panel with
        // inset 50 becomes 150 high and moves down 25, so only its top edge drops.
        rect->SetAnchoredPosition({startPosition_.x, startPosition_.y - inset * 0.5f});
    }
}

}  // namespace game
