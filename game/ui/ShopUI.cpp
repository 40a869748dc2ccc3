/*
 * Turns a target inside the shop's scroll view into a vertical offset and tweens the content to
 * it. The element overload measures and clamps that offset, then hands it to the value overload,
 * which runs the tween and the optional end callback. Both reach the content through scrollRect
 * and scroll nothing without it.
 */
#include "game/ui/ShopUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"
#include "sdk/analytics/purchases/PurchaseEvents.h"

namespace game
{

void ShopUI::Reflect(engine::TypeBuilder<ShopUI>& t)
{
    t.Name("game::ShopUI").Base<engine::Component>();
    t.Field("scrollRect", &ShopUI::scrollRect).Tooltip("the shop's scroll view");
    t.Field("scrollCurve", &ShopUI::scrollCurve);
    t.Method("EnableElastic", &ShopUI::EnableElastic);
    t.Method("DisableElastic", &ShopUI::DisableElastic);
}

void ShopUI::EnableElastic()
{
    tarvel::PurchaseEvents::LogStoreShow();
}

void ShopUI::SetScroll(engine::RectTransform* element)
{
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!element || !content)
        return;
    // Forces pending layout through first, since the heights and positions read below could
    // otherwise be stale.
    engine::Canvas::ForceUpdateCanvases();
    engine::RectTransform* viewport = scroll->viewport
                                          ? scroll->viewport.Get()
                                          : scroll->GetGameObject().GetComponent<engine::RectTransform>();
    const float h = content->Height();
    const float elementY =
        content->GetTransform().InverseTransformPoint(element->GetTransform().Position()).y;
    // Distance from the content's top edge down to the element: with h 1000, pivot y 0.5 and
    // elementY 200 it is 500 - 200 = 300.
    const float offset = h * (1.0f - content->Pivot().y) - elementY;
    // Content shorter than the viewport gives a range of 0, which also keeps the clamp's bounds in
    // order.
    const float range = std::max(0.0f, h - (viewport ? viewport->Height() : 0.0f));
    SetScroll(std::clamp(offset, 0.0f, range), 0.2f, nullptr);
}

void ShopUI::SetScroll(float value, float duration, std::function<void()> onEndAnim)
{
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content)
    {
        // The callback runs even with nothing to scroll, so a caller's follow-up step is not lost.
        if (onEndAnim)
            onEndAnim();
        return;
    }
    // The content's anchored y is its scroll offset from the top, whatever the viewport's pivot.
    engine::Tween tween = engine::UiTweens::AnchorPosY(*content, value, duration).SetEase(scrollCurve);
    if (onEndAnim)
        tween.OnComplete(std::move(onEndAnim));
}

}  // namespace game
