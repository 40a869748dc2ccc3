/*
 * Scrolls a content rect inside a view by changing the content's anchored position. The drag
 * handlers place the content directly from the pointer, while OnLateUpdate measures the drag's
 * speed and, once the drag ends, uses it for gliding and springing back. Bounds are not cached:
 * Offset and the normalised-position methods call ComputeBounds each time, which measures both
 * rects in the view's space. Changes are reported from OnLateUpdate by comparing with the last
 * normalised position, whatever moved the content.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

namespace
{

struct Bounds2
{
    Vector2 min;
    Vector2 max;
};

// How far a pull past the edge moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0)
        return 0;
    // The result approaches viewSize but never passes it. With a view of 100, a pull of 20 gives
    // about 9.9 and a pull of 100 about 35.5.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// Moves current towards target like a critically damped spring. The velocity is both input and
// output, so the caller must hand back the same value on the next step for the motion to stay
// smooth.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // Keeps the division below valid when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A polynomial approximation of e to the power -x, which stays between 0 and 1 for any x >= 0,
    // so a long frame does not make the spring blow up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step reached or passed the target from the side it started on; it then stops
    // there instead of swinging back.
    if ((target - current > 0.0f) == (output > target))
    {
        output = target;
        velocity = 0;
    }
    return output;
}

}  // namespace

void Reflect(EnumBuilder<ScrollRect::MovementType>& e)
{
    e.Name("engine::ScrollRect::MovementType")
        .Value("Unrestricted", ScrollRect::MovementType::Unrestricted)
        .Value("Elastic", ScrollRect::MovementType::Elastic)
        .Value("Clamped", ScrollRect::MovementType::Clamped);
}

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t)
{
    // ViewRect falls back to the RectTransform on this object when no viewport is set, hence the
    // requirement.
    t.Base<Component>().Requires<RectTransform>();
    t.Field("content", &ScrollRect::content);
    t.Field("viewport", &ScrollRect::viewport);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("movementType", &ScrollRect::movementType);
    t.Field("elasticity", &ScrollRect::elasticity);
    t.Field("inertia", &ScrollRect::inertia);
    t.Field("decelerationRate", &ScrollRect::decelerationRate).Range(0, 1);
    t.Field("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform* ScrollRect::ViewRect()
{
    if (RectTransform* v = viewport.Get())
        return v;
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::ViewLocal(const Vector2& screenPoint)
{
    Vector2 local;
    if (RectTransform* view = ViewRect())
        view->ScreenPointToLocalPoint(screenPoint, local);
    return local;
}

namespace
{

// The content's and the view's bounds in the view's space; content smaller than the view is widened
// about its pivot, so it rests where its pivot says.
bool ComputeBounds(RectTransform& view, RectTransform& content, Bounds2& viewBounds, Bounds2& contentBounds)
{
    const Rect v = view.GetRect();
    viewBounds = {v.Min(), v.Max()};
    const auto corners = content.GetWorldCorners();
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // The negated max is the lowest float; numeric_limits<float>::min() is the smallest positive
    // normal value and would be wrong for negative coordinates.
    Vector2 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const Vector3& c : corners)
    {
        const Vector2 p = view.WorldToLocal(c);
        min = Vector2::Min(min, p);
        max = Vector2::Max(max, p);
    }
    for (int axis = 0; axis < 2; ++axis)
    {
        // For a view 100 high and content 60 high with pivot y 1, the excess is 40: min drops by
        // 40 and max stays, so the content's top is what lines up with the view's top.
        const float excess = (viewBounds.max[axis] - viewBounds.min[axis]) - (max[axis] - min[axis]);
        if (excess > 0)
        {
            const float pivot = content.Pivot()[axis];
            min[axis] -= excess * pivot;
            max[axis] += excess * (1.0f - pivot);
        }
    }
    contentBounds = {min, max};
    return true;
}

}  // namespace

// A positive result moves the content right or up. With a view from 0 to 100 and content from 0 to
// 300, a delta of 20 leaves a gap of 20 at the low edge, so the result is -20. Since ComputeBounds
// makes the content at least as large as the view, a gap can open on only one side, apart from
// rounding.
Vector2 ScrollRect::Offset(const Vector2& delta)
{
    Vector2 offset;
    RectTransform* view = ViewRect();
    RectTransform* target = content.Get();
    if (movementType == MovementType::Unrestricted || !view || !target)
        return offset;
    Bounds2 viewBounds, contentBounds;
    ComputeBounds(*view, *target, viewBounds, contentBounds);
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis)
    {
        // A locked axis reports no correction, so it neither springs nor clamps.
        if (!axes[axis])
            continue;
        const float min = contentBounds.min[axis] + delta[axis];
        const float max = contentBounds.max[axis] + delta[axis];
        if (min > viewBounds.min[axis])
            offset[axis] = viewBounds.min[axis] - min;
        else if (max < viewBounds.max[axis])
            offset[axis] = viewBounds.max[axis] - max;
    }
    return offset;
}

// Keeps locked axes where they are and skips the write when nothing changes. Dragging, gliding and
// springing all go through here.
void ScrollRect::SetContentPosition(Vector2 position)
{
    RectTransform* target = content.Get();
    if (!target)
        return;
    const Vector2 current = target->AnchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    if (position.x != current.x || position.y != current.y)
        target->SetAnchoredPosition(position);
}

void ScrollRect::OnPointerDown(PointerEventData&)
{
    // A press stops gliding content, even if no drag follows.
    velocity_ = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    RectTransform* target = content.Get();
    if (!IsActiveAndEnabled() || !target)
        return;
    dragging_ = true;
    velocity_ = Vector2::Zero();
    // Pointer and content starts are taken together; OnDrag works out every position from this
    // pair, so rounding and edge corrections do not build up during the drag.
    pointerStartLocal_ = ViewLocal(eventData.position);
    contentStart_ = target->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    RectTransform* target = content.Get();
    // A drag whose start was turned down leaves dragging_ false, so its moves are ignored too.
    if (!dragging_ || !IsActiveAndEnabled() || !target)
        return;
    Vector2 position = contentStart_ + (ViewLocal(eventData.position) - pointerStartLocal_);
    // The bounds are measured where the content is now, so Offset needs the step from there, not
    // the wanted position itself.
    const Vector2 offset = Offset(position - target->AnchoredPosition());
    position += offset;
    // The position is at the edge by now; the softened part of the pull is added back. For a view
    // 100 wide pulled 20 too far right, offset.x is -20 and the content ends about 9.9 past the
    // edge.
    if (movementType == MovementType::Elastic)
    {
        const Rect view = ViewRect()->GetRect();
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    // velocity_ is kept, and OnLateUpdate carries on from it.
    dragging_ = false;
}

void ScrollRect::OnLateUpdate()
{
    RectTransform* target = content.Get();
    if (!target)
        return;
    const float dt = Time::UnscaledDeltaTime();
    Vector2 position = target->AnchoredPosition();
    if (!dragging_ && dt > 0)
    {
        const Vector2 offset = Offset(Vector2::Zero());
        if (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)
        {
            for (int axis = 0; axis < 2; ++axis)
            {
                // Decided per axis: one may spring back while the other still glides.
                if (movementType == MovementType::Elastic && offset[axis] != 0)
                {
                    float speed = velocity_[axis];
                    position[axis] =
                        SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                    // Dropping a slow velocity does not stall the spring, which is still driven by
                    // the remaining offset.
                    velocity_[axis] = std::fabs(speed) < 1.0f ? 0.0f : speed;
                }
                else if (inertia)
                {
                    // The power of dt makes the slowdown independent of frame rate: at 0.135, a
                    // speed of 1000 is 135 after one second however many frames that took.
                    velocity_[axis] *= std::pow(decelerationRate, dt);
                    if (std::fabs(velocity_[axis]) < 1.0f)
                        velocity_[axis] = 0;
                    position[axis] += velocity_[axis] * dt;
                }
                else
                    velocity_[axis] = 0;
            }
            // Nothing has been written yet, so the target still holds the old position and the
            // difference is this frame's step; the correction lands before the content is moved.
            if (movementType == MovementType::Clamped)
                position += Offset(position - target->AnchoredPosition());
            SetContentPosition(position);
        }
    }
    else if (dragging_ && inertia && dt > 0)
    {
        const Vector2 newVelocity = (position - lastPosition_) / dt;
        // Blends in part of the new speed, a fifth at dt 0.02, so one jerky frame does not decide
        // the throw. Holding the pointer still lets the speed fade before release.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    // Read again after any move above, so the next frame of a drag measures only what happened
    // since.
    lastPosition_ = target->AnchoredPosition();
    const Vector2 normalized = NormalizedPosition();
    if (normalized.x != lastNormalized_.x || normalized.y != lastNormalized_.y)
    {
        // The (-1, -1) starting value marks that nothing was read yet; the first reading is stored
        // without raising the event.
        const bool first = lastNormalized_.x < 0 && lastNormalized_.y < 0;
        lastNormalized_ = normalized;
        if (!first)
            onValueChanged.Invoke(normalized);
    }
}

Vector2 ScrollRect::NormalizedPosition()
{
    Vector2 result;
    RectTransform* view = ViewRect();
    RectTransform* target = content.Get();
    if (!view || !target)
        return result;
    Bounds2 viewBounds, contentBounds;
    ComputeBounds(*view, *target, viewBounds, contentBounds);
    for (int axis = 0; axis < 2; ++axis)
    {
        const float hidden = (contentBounds.max[axis] - contentBounds.min[axis]) -
                             (viewBounds.max[axis] - viewBounds.min[axis]);
        // With a view of 100 and content of 300 whose low edge lies 50 below the view's, this is
        // 50 / 200 = 0.25. Content pulled past an edge gives values outside 0 to 1; an axis with
        // nothing to scroll gives 0.
        result[axis] = hidden > 0.0001f ? (viewBounds.min[axis] - contentBounds.min[axis]) / hidden : 0.0f;
    }
    return result;
}

// The inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's low edge 50 below the
// view's. It writes the position directly, so locked axes move as well, and the value is not
// clamped.
void ScrollRect::SetNormalizedPosition(const Vector2& value)
{
    RectTransform* view = ViewRect();
    RectTransform* target = content.Get();
    if (!view || !target)
        return;
    Bounds2 viewBounds, contentBounds;
    ComputeBounds(*view, *target, viewBounds, contentBounds);
    Vector2 position = target->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis)
    {
        const float hidden = (contentBounds.max[axis] - contentBounds.min[axis]) -
                             (viewBounds.max[axis] - viewBounds.min[axis]);
        const float wantedMin = viewBounds.min[axis] - value[axis] * std::max(hidden, 0.0f);
        position[axis] += wantedMin - contentBounds.min[axis];
    }
    target->SetAnchoredPosition(position);
    // Otherwise the glide from an earlier drag would carry the content away from the position just
    // set.
    velocity_ = Vector2::Zero();
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    SetNormalizedPosition({value, NormalizedPosition().y});
}

}  // namespace engine
