/*
 * Keeps a rect's anchored layout and its transform's local position in agreement, on demand rather
 * than by change events. Getters and setters first sync the chain of ancestors from the top down,
 * then this rect, because each anchor point depends on the parent's rect. SyncIn does the real
 * work: it takes over a move made directly on the transform, otherwise it writes the position that
 * the anchors and anchoredPosition_ give. A rect that belongs to a root canvas is driven by that
 * canvas instead.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine
{

namespace
{

// Exact on purpose: SyncIn compares with the value it wrote itself, so even a tiny difference
// means that someone moved the transform.
bool Same(const Vector3& a, const Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

// Null for a canvas that is not a root, so such a rect is laid out within its parent like any
// other.
Canvas* RectTransform::DrivingCanvas() const
{
    return canvas_ && canvas_->IsRootCanvas() ? canvas_ : nullptr;
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t)
{
    t.Base<Component>();
    t.Field("anchorMin", &RectTransform::anchorMin_);
    t.Field("anchorMax", &RectTransform::anchorMax_);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
    t.Field("sizeDelta", &RectTransform::sizeDelta_);
    t.Field("pivot", &RectTransform::pivot_);
}

void RectTransform::OnCreate()
{
    Sync();
}

RectTransform* RectTransform::ParentRect() const
{
    const Transform* parent = GetTransform().Parent();
    if (!parent)
        return nullptr;
    // The id is looked up before the cached pointer is used, since the component may have been
    // destroyed in the meantime. A parent without a RectTransform is not remembered as such and is
    // searched again on each call.
    if (parent == parentTransform_ && parentRect_ && detail::LookupObject(parentRectId_))
        return parentRect_;
    parentTransform_ = parent;
    parentRect_ = parent->GetGameObject().GetComponent<RectTransform>();
    parentRectId_ = parentRect_ ? parentRect_->Id() : ObjectId{};
    return parentRect_;
}

Rect RectTransform::ParentLocalRect()
{
    if (Canvas* canvas = DrivingCanvas())
    {
        canvas->DriveRootRect(*this);
        return Rect{};  // a root canvas has zero-span anchors: its size is its sizeDelta
    }
    RectTransform* parent = ParentRect();
    if (!parent)
        return Rect{};
    // Recurses up to the root canvas or the topmost rect, computing sizes only; the ancestors'
    // positions are not synced here.
    return parent->RectIn(parent->ParentLocalRect());
}

Rect RectTransform::GetRect()
{
    // Inside out: sync the ancestors and get the parent's rect, place this rect in it, then
    // compute its own rect from what SyncWithin returns.
    return RectIn(SyncWithin(SyncAncestors()));
}

void RectTransform::Sync()
{
    if (Canvas* canvas = DrivingCanvas())
    {
        canvas->DriveRootRect(*this);
        return;
    }
    SyncIn(ParentLocalRect());
}

void RectTransform::SyncIn(const Rect& parentRect)
{
    Transform& transform = GetTransform();
    const Vector3 local = transform.LocalPosition();
    const Vector2 anchor = AnchorPointIn(parentRect);
    // On the first sync nothing has been written yet, so the stored fields win over the
    // transform's x and y.
    if (written_ && !Same(local, writtenLocal_))
    {
        // Moved through the transform (a tween, a re-parent): that position is the new truth.
        anchoredPosition_ = Vector2(local.x - anchor.x, local.y - anchor.y);
        // Under the same parent the move is measured from the old anchor, so that a parent resized
        // meanwhile does not distort it. Say the anchor was 50 and the offset 10, so 60 was
        // written; a tween sets 65 and the anchor becomes 80. The offset is then 15 and the
        // position 95, where the new anchor would have given -15. After a re-parent the old anchor
        // means nothing, and the line above keeps the position as found.
        if (writtenParent_ == transform.Parent())
            anchoredPosition_ = Vector2(local.x - writtenAnchor_.x, local.y - writtenAnchor_.y);
    }
    const Vector3 target{anchor.x + anchoredPosition_.x, anchor.y + anchoredPosition_.y, local.z};
    // Written only when it differs; z is always carried over from the transform.
    if (!Same(target, local))
        transform.SetLocalPosition(target);
    // These four values are what the next sync compares with, so they have to be recorded
    // together.
    writtenLocal_ = target;
    writtenAnchor_ = anchor;
    writtenParent_ = transform.Parent();
    written_ = true;
}

void RectTransform::SyncChain()
{
    SyncWithin(SyncAncestors());
}

// Each level hands its rect to the one below: asking every level for its parent's rect would walk the
// chain once per level. Syncing never changes a rect's size, so the rects handed down are the ones
// ParentLocalRect would give.
Rect RectTransform::SyncAncestors()
{
    RectTransform* parent = ParentRect();
    if (!parent)
        return Rect{};
    return parent->RectIn(parent->SyncWithin(parent->SyncAncestors()));
}

// Returns the rect that this one's size must be computed in: the given one, or an empty one when a
// canvas drives it.
Rect RectTransform::SyncWithin(const Rect& parentRect)
{
    if (Canvas* canvas = DrivingCanvas())
    {
        canvas->DriveRootRect(*this);
        return Rect{};
    }
    SyncIn(parentRect);
    return parentRect;
}

void RectTransform::SyncTree()
{
    Sync();
    // Computed after Sync, because driving a root canvas may set this rect's size.
    SyncChildren(RectIn(ParentLocalRect()));
}

// Each rect's parent rect comes from the level above, not from a walk up to the root per rect.
// The children's rects are found again only when the tree changed: finding them was most of a sync.
void RectTransform::SyncChildren(const Rect& ownRect)
{
    if (childRectsVersion_ != GameObject::TreeVersion())
    {
        // Children without a RectTransform are left out, and with them whatever lies below them.
        // The list holds plain pointers, so it may only be used while the tree version matches.
        childRects_.clear();
        for (Transform* child : GetTransform().Children())
            if (!child->GetGameObject().IsPendingDestroy())
                if (RectTransform* rect = child->GetGameObject().GetComponent<RectTransform>())
                    childRects_.push_back(rect);
        childRectsVersion_ = GameObject::TreeVersion();
    }
    for (RectTransform* rect : childRects_)  // syncing moves objects but never adds, removes or reorders
    {
        // A root canvas does not take its size from the rect above, so ownRect is not passed on
        // and the walk starts afresh from it.
        if (rect->DrivingCanvas())
        {
            rect->SyncTree();
            continue;
        }
        rect->SyncIn(ownRect);
        rect->SyncChildren(rect->RectIn(ownRect));
    }
}

void RectTransform::ForceUpdate()
{
    SyncChain();
    SyncTree();
}

// Shared by all field setters. The first sync takes in a pending move of the transform; without it
// the second sync would find that move and overwrite a newly set anchored position. The second one
// then moves the transform to where the new field value puts it.
void RectTransform::SetKeepingAnchoredPosition(Vector2 RectTransform::*field, const Vector2& v)
{
    // The parents' rects do not depend on this one's fields: the rect synced in stays the one to keep.
    const Rect parentRect = SyncWithin(SyncAncestors());
    const Vector2 anchored = field == &RectTransform::anchoredPosition_ ? v : anchoredPosition_;
    this->*field = v;
    anchoredPosition_ = anchored;
    SyncWithin(parentRect);
}

void RectTransform::SetAnchorMin(const Vector2& v)
{
    SetKeepingAnchoredPosition(&RectTransform::anchorMin_, v);
}

void RectTransform::SetAnchorMax(const Vector2& v)
{
    SetKeepingAnchoredPosition(&RectTransform::anchorMax_, v);
}

void RectTransform::SetPivot(const Vector2& v)
{
    SetKeepingAnchoredPosition(&RectTransform::pivot_, v);
}

void RectTransform::SetSizeDelta(const Vector2& v)
{
    SetKeepingAnchoredPosition(&RectTransform::sizeDelta_, v);
}

Vector2 RectTransform::AnchoredPosition()
{
    SyncChain();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& v)
{
    SetKeepingAnchoredPosition(&RectTransform::anchoredPosition_, v);
}

void RectTransform::SetAnchoredPositionX(float x)
{
    // Reading through AnchoredPosition syncs first, so a y changed through the transform is kept.
    SetAnchoredPosition({x, AnchoredPosition().y});
}

void RectTransform::SetAnchoredPositionY(float y)
{
    SetAnchoredPosition({AnchoredPosition().x, y});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    SyncChain();
    const Rect parent = ParentLocalRect();
    Vector2 delta = sizeDelta_;
    // The anchors already span part of the parent, and the delta supplies the rest: with a parent
    // 400 wide, anchors at 0.25 and 0.75 and a wanted size of 300, it is 300 - 200 = 100. An axis
    // other than 0 means height.
    if (axis == 0)
        delta.x = size - (anchorMax_.x - anchorMin_.x) * parent.width;
    else
        delta.y = size - (anchorMax_.y - anchorMin_.y) * parent.height;
    SetSizeDelta(delta);
}

// The order is bottom left, top left, top right, bottom right, in the rect's own orientation.
std::array<Vector3, 4> RectTransform::GetWorldCorners()
{
    const Rect r = GetRect();
    const Transform& t = GetTransform();
    return {t.TransformPoint({r.XMin(), r.YMin(), 0}), t.TransformPoint({r.XMin(), r.YMax(), 0}),
            t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.YMin(), 0})};
}

// World x and y are taken as screen coordinates. The result is the upright box around the corners,
// so a rotated rect yields a larger area than it covers.
Rect RectTransform::ScreenRect()
{
    const auto corners = GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners)
    {
        minX = std::fmin(minX, c.x);
        maxX = std::fmax(maxX, c.x);
        minY = std::fmin(minY, c.y);
        maxY = std::fmax(maxY, c.y);
    }
    return Rect::MinMaxRect(minX, minY, maxX, maxY);
}

Vector2 RectTransform::ScreenPoint()
{
    SyncChain();
    const Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint)
{
    SyncChain();
    const Transform& t = GetTransform();
    // The pointer looks along +z onto the rect's plane.
    const Vector3 normal = t.TransformDirection({0, 0, 1});
    const Vector3 origin = t.Position();
    // Seen edge-on the plane has no single hit point, and the division below would blow up.
    // localPoint is left untouched in that case.
    if (std::fabs(normal.z) < 1e-6f)
        return false;
    const Vector3 start{screenPoint.x, screenPoint.y, 0};
    // Distance along z from the screen plane to the rect's plane. An unrotated rect at z = 5 has
    // normal (0, 0, 1) and gives 5.
    const float distance = Vector3::Dot(origin - start, normal) / normal.z;
    const Vector3 local = t.InverseTransformPoint({start.x, start.y, distance});
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint)
{
    Vector2 local;
    if (!ScreenPointToLocalPoint(screenPoint, local))
        return false;
    // The test is made in local space, so it holds for rotated and scaled rects too; points
    // exactly on an edge count as inside.
    const Rect r = GetRect();
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

Vector2 RectTransform::WorldToLocal(const Vector3& world)
{
    SyncChain();
    const Vector3 local = GetTransform().InverseTransformPoint(world);
    return {local.x, local.y};
}

Vector2 RectTransform::LocalToScreen(const Vector2& local)
{
    SyncChain();
    const Vector3 p = GetTransform().TransformPoint({local.x, local.y, 0});
    return {p.x, p.y};
}

}  // namespace engine
