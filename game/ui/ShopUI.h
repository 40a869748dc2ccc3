// ShopUI: the shop panel: scrolls the shop to an element and reports the store as shown.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace engine
{
class RectTransform;
class ScrollRect;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class ShopUI : public engine::Component
{
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::AnimationCurve scrollCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);  // easing

    // Brings the element to the top of the view, never past the end of the content.
    void SetScroll(engine::RectTransform* element);
    void SetScroll(float value, float duration, std::function<void()> onEndAnim);
    void EnableElastic();  // reports the store as shown
    void DisableElastic() {}

    static void Reflect(engine::TypeBuilder<ShopUI>& t);
};

}  // namespace game
