// ScrollRect: a scroll view: dragging moves its content inside its viewport, kept in bounds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/math/Vector2.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;

// Buttons inside the content still get clicks; a press that moves past the drag threshold scrolls
// instead (the drag goes to the nearest drag handler above the pressed widget, this scroll view).
class ScrollRect : public Component,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Elastic,  // may be pulled past the edges, springs back on release
        Clamped,  // never leaves the bounds
    };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;     // velocity kept per second after release
    WiredEvent<Vector2> onValueChanged;  // the normalised position, when it changes

    // 0 = bottom / left, 1 = top / right of the scrollable range.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(const Vector2& value);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    const Vector2& Velocity() const { return velocity_; }  // canvas units per second
    void StopMovement() { velocity_ = Vector2::Zero(); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<ScrollRect>& t);

protected:
    void OnLateUpdate() override;  // inertia and spring-back, on unscaled time

private:
    RectTransform* ViewRect();
    // How far the content must move to be back in bounds (viewport space), for a content moved by delta.
    Vector2 Offset(const Vector2& delta);
    void SetContentPosition(Vector2 position);
    Vector2 ViewLocal(const Vector2& screenPoint);

    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 lastPosition_;
    Vector2 lastNormalized_{-1.0f, -1.0f};
};
void Reflect(EnumBuilder<ScrollRect::MovementType>& e);

}  // namespace engine
