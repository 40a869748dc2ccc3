/*
 * Keeps a number inside a range and mirrors it in the anchors of a fill and a handle. Changes made
 * by setters and pointer input end in Set, which clamps, stores, redraws and optionally raises the
 * event. Pointer input takes the reverse path of the drawing: a screen point becomes a fraction of
 * the track, then a value through SetNormalizedValue. Reflection binds the private fields
 * directly, without passing through Set, so OnEnable and Value clamp again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void Reflect(EnumBuilder<Slider::Direction>& e)
{
    e.Name("engine::Slider::Direction")
        .Value("LeftToRight", Slider::Direction::LeftToRight)
        .Value("RightToLeft", Slider::Direction::RightToLeft)
        .Value("BottomToTop", Slider::Direction::BottomToTop)
        .Value("TopToBottom", Slider::Direction::TopToBottom);
}

void Slider::Reflect(TypeBuilder<Slider>& t)
{
    t.Base<Selectable>();
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("direction", &Slider::direction);
    t.Field("minValue", &Slider::minValue_);
    t.Field("maxValue", &Slider::maxValue_);
    t.Field("wholeNumbers", &Slider::wholeNumbers_);
    t.Field("value", &Slider::value_);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Method("SetValue", &Slider::SetValue);
}

// Orders the two limits first because std::clamp needs low <= high; with minValue_ 10 and
// maxValue_ 0, an input of 12 still gives 10. Rounding comes after the clamp.
float Slider::Clamped(float value) const
{
    float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_)
        v = Mathf::Round(v);
    return v;
}

void Slider::SetMinValue(float value)
{
    minValue_ = value;
    // Re-clamps the stored value to the new limit and raises the event only if that moves it.
    Set(value_, true);
    // Still needed after Set, which returns early when the value is unchanged: moving the minimum
    // from 0 to -10 leaves a value of 5 alone but changes its fraction of the range.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value)
{
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value)
{
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::Value() const
{
    return Clamped(value_);
}

void Slider::SetValue(float value)
{
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

float Slider::NormalizedValue() const
{
    return Mathf::InverseLerp(minValue_, maxValue_, Value());
}

void Slider::SetNormalizedValue(float value)
{
    // The interpolated value still goes through Clamped, so with whole numbers on 0..5 a fraction
    // of 0.25 gives 1.25 and is stored as 1.
    SetValue(Mathf::Lerp(minValue_, maxValue_, value));
}

void Slider::Set(float value, bool notify)
{
    const float clamped = Clamped(value);
    // An unchanged value neither redraws nor notifies, so a listener that sets the same value
    // again doesn't loop.
    if (clamped == value_)
        return;
    // Stored before the event is raised, so listeners that read Value() see the new number.
    value_ = clamped;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    // Assigned directly rather than through Set, so enabling corrects the value without raising
    // onValueChanged.
    value_ = Clamped(value_);
    UpdateVisuals();
}

// Writes only the anchor component along the slide axis; the other axis keeps its layout. With n =
// 0.25 the fill spans 0..0.25, or 0.75..1 when reversed.
void Slider::UpdateVisuals()
{
    const float n = NormalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get())
    {
        Vector2 min = fill->AnchorMin();
        Vector2 max = fill->AnchorMax();
        min[axis] = reversed ? 1.0f - n : 0.0f;
        max[axis] = reversed ? 1.0f : n;
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    if (RectTransform* handle = handleRect.Get())
    {
        Vector2 min = handle->AnchorMin();
        Vector2 max = handle->AnchorMax();
        // Both anchors meet at one point, so the handle moves along the axis without being
        // stretched by its parent.
        min[axis] = max[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchorMin(min);
        handle->SetAnchorMax(max);
    }
}

void Slider::SetFromPointer(const Vector2& screenPoint)
{
    // Anchors are fractions of the parent's rect, so the pointer is measured in the handle's
    // parent, then the fill's parent, and last in the slider's own rect.
    RectTransform* area = nullptr;
    if (RectTransform* handle = handleRect.Get())
        area = handle->ParentRect();
    if (!area)
        if (RectTransform* fill = fillRect.Get())
            area = fill->ParentRect();
    if (!area)
        area = GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !area->ScreenPointToLocalPoint(screenPoint, local))
        return;
    const Rect r = area->GetRect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float size = vertical ? r.height : r.width;
    // Avoids dividing by zero when the track has no length yet.
    if (size <= 0)
        return;
    // Subtracting the rect's origin makes the result independent of the pivot: with x = -100 and
    // width 200, a local x of -50 gives 0.25, or 0.75 once reversed.
    float n = Mathf::Clamp01(vertical ? (local.y - r.y) / size : (local.x - r.x) / size);
    if (reversed)
        n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    // The base handles the press first; the value then jumps to the pressed point without waiting
    // for a drag.
    Selectable::OnPointerDown(eventData);
    if (IsInteractable())
        SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (IsInteractable())
        SetFromPointer(eventData.position);
}

}  // namespace engine
