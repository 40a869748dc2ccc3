// RectTransform: the anchored rectangle of a UI object; drives its transform's local position.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine
{

class Canvas;
class Transform;
template <class T>
class TypeBuilder;

// Sits next to the object's Transform (which keeps rotation and scale). The anchors are fractions of the
// parent rect; the anchor box they span plus sizeDelta is this rect's size; anchoredPosition is the
// pivot's offset from the anchor box's point at the pivot fraction. All of these are canvas units.
// The transform's local position follows: anchor point + anchoredPosition. Moving the transform directly
// (a local-position tween) is seen at the next read and becomes the new anchoredPosition, so both ways of
// moving a widget agree; a parent that changes size moves its children as their anchors say.
// Every getter brings the rect and its parents up to date first.
class RectTransform : public Component
{
public:
    bool PlacesObject() const override { return true; }
    const Vector2& AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    const Vector2& AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    const Vector2& Pivot() const { return pivot_; }
    void SetPivot(const Vector2& v);
    const Vector2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);
    Vector2 AnchoredPosition();
    void SetAnchoredPosition(const Vector2& v);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);

    // This rect in its own local space (relative to the pivot), canvas units.
    Rect GetRect();
    float Width() { return GetRect().width; }
    float Height() { return GetRect().height; }
    // Sets sizeDelta so the rect gets this width (axis 0) or height (axis 1) with the current anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // Corners in world space (screen pixels): bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners();
    // The axis-aligned screen rectangle around the corners (pixels).
    Rect ScreenRect();
    // The pivot's screen point (pixels).
    Vector2 ScreenPoint();
    // The screen point on this rect's plane, in its local space (relative to the pivot, canvas units);
    // false when the rect is seen edge-on.
    bool ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint);
    bool ContainsScreenPoint(const Vector2& screenPoint);
    // A world point (pixels) in this rect's local space.
    Vector2 WorldToLocal(const Vector3& world);
    // A local point (relative to the pivot) to screen pixels.
    Vector2 LocalToScreen(const Vector2& local);

    // The rect transform of the parent object, if it has one.
    RectTransform* ParentRect() const;
    // Brings this rect and everything below it up to date (layout rebuild).
    void ForceUpdate();

    static void Reflect(TypeBuilder<RectTransform>& t);

protected:
    void OnCreate() override;

private:
    friend class Canvas;
    Canvas* DrivingCanvas() const;  // the root canvas on this object, which sizes this rect to the screen
    Rect ParentLocalRect();         // the parent's rect in the parent's local space (zero size without one)
    Rect RectIn(const Rect& parentRect) const;
    Vector2 AnchorPointIn(const Rect& parentRect) const;
    void Sync();                              // this rect only, its parents assumed current
    void SyncChain();                         // the parents from the root down, then this rect
    Rect SyncAncestors();                     // the parents from the root down; returns ParentLocalRect
    Rect SyncWithin(const Rect& parentRect);  // Sync given ParentLocalRect; returns the rect synced in
    void SyncTree();                          // this rect and every rect below it
    void SyncIn(const Rect& parentRect);      // Sync with the parent's rect already known
    void SyncChildren(const Rect& ownRect);   // SyncTree below this rect, handing each level's rect down
    // Sets one of the fields with the chain synced first; the anchored position stays (unless it is the
    // field set).
    void SetKeepingAnchoredPosition(Vector2 RectTransform::*field, const Vector2& v);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector3 writtenLocal_;                      // the local position last written to the transform
    Vector2 writtenAnchor_;                     // the anchor point it was written for
    const Transform* writtenParent_ = nullptr;  // the parent it was written under
    bool written_ = false;
    Canvas* canvas_ = nullptr;  // an enabled canvas on this object (set by the canvas)
    // The parent's rect transform, remembered while the parent stays and its rect lives: layout asks for
    // it at every level of every rect.
    mutable const Transform* parentTransform_ = nullptr;
    mutable RectTransform* parentRect_ = nullptr;
    mutable ObjectId parentRectId_;
    // The rect transforms of the children not being destroyed, in child order, as they stood at a tree
    // version: every child, component, destruction or order change moves the version on.
    std::vector<RectTransform*> childRects_;
    uint64_t childRectsVersion_ = 0;
};

// Inline: a canvas sync asks them of every rect.
inline Rect RectTransform::RectIn(const Rect& parentRect) const
{
    const Vector2 size{(anchorMax_.x - anchorMin_.x) * parentRect.width + sizeDelta_.x,
                       (anchorMax_.y - anchorMin_.y) * parentRect.height + sizeDelta_.y};
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

inline Vector2 RectTransform::AnchorPointIn(const Rect& parentRect) const
{
    const float minX = parentRect.x + anchorMin_.x * parentRect.width;
    const float minY = parentRect.y + anchorMin_.y * parentRect.height;
    const float maxX = parentRect.x + anchorMax_.x * parentRect.width;
    const float maxY = parentRect.y + anchorMax_.y * parentRect.height;
    return {minX + (maxX - minX) * pivot_.x, minY + (maxY - minY) * pivot_.y};
}

}  // namespace engine
