/*
 * Measures and places a row or column of children, one axis per call. PreferredSize adds up what
 * the children need, and Arrange writes their anchors, sizes and positions; both take the same
 * filtered child list and ask LayoutRebuilder for the size of a controlled child, which leads back
 * here for nested groups. Each enabled group is also counted with LayoutRebuilder, so that it
 * knows whether there is layout to do.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

namespace
{

// Children that are switched off or waiting to be destroyed take no space and no spacing, both
// when measuring and when arranging.
std::vector<RectTransform*> LaidOutChildren(const Transform& parent)
{
    std::vector<RectTransform*> out;
    for (Transform* child : parent.Children())
    {
        const GameObject& o = child->GetGameObject();
        if (o.ActiveSelf() && !o.IsPendingDestroy())
            if (RectTransform* rect = o.GetComponent<RectTransform>())
                out.push_back(rect);
    }
    return out;
}

}  // namespace

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t)
{
    t.Base<Component>().Requires<RectTransform>().NoFactory();
    t.Field("paddingLeft", &LayoutGroup::paddingLeft);
    t.Field("paddingRight", &LayoutGroup::paddingRight);
    t.Field("paddingTop", &LayoutGroup::paddingTop);
    t.Field("paddingBottom", &LayoutGroup::paddingBottom);
    t.Field("spacing", &LayoutGroup::spacing).Tooltip("canvas units");
    t.Field("childControlWidth", &LayoutGroup::childControlWidth);
    t.Field("childControlHeight", &LayoutGroup::childControlHeight);
}

void LayoutGroup::OnEnable()
{
    LayoutRebuilder::CountLayout(1);
}

void LayoutGroup::OnDisable()
{
    // Must mirror OnEnable exactly, or the shared count drifts and AnyLayout gives the wrong
    // answer.
    LayoutRebuilder::CountLayout(-1);
}

float LayoutGroup::PreferredSize(int axis)
{
    const float padding = axis == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom;
    const std::vector<RectTransform*> children = LaidOutChildren(GetTransform());
    float size = 0.0f;
    for (RectTransform* child : children)
    {
        const bool controlled = axis == 0 ? childControlWidth : childControlHeight;
        const float childSize =
            controlled ? LayoutRebuilder::PreferredSize(*child, axis) : child->GetRect().Size()[axis];
        // Sizes add up along the layout's axis; across it the largest child decides. In a row,
        // widths 30 and 50 need 80, heights 30 and 50 need 50.
        size = axis == Axis() ? size + childSize : std::max(size, childSize);
    }
    // Spacing lies between children only: three children with spacing 5 add 10. The size check
    // also keeps an empty group from subtracting one.
    if (axis == Axis() && children.size() > 1)
        size += spacing * static_cast<float>(children.size() - 1);
    return size + padding;
}

void LayoutGroup::Arrange(int axis)
{
    RectTransform* self = GetComponent<RectTransform>();
    if (!self)
        return;
    const Rect own = self->GetRect();
    const bool along = axis == Axis();
    const float inner =
        axis == 0 ? own.width - paddingLeft - paddingRight : own.height - paddingTop - paddingBottom;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    float offset = axis == 0 ? paddingLeft : paddingTop;
    for (RectTransform* child : LaidOutChildren(GetTransform()))
    {
        // Anchored to the top-left corner, so the position reads as an offset from it.
        child->SetAnchorMin({0, 1});
        child->SetAnchorMax({0, 1});
        // Read after the anchors were joined in one point: from there on the size equals the size
        // delta, so an uncontrolled size is written back below unchanged.
        Vector2 size = child->GetRect().Size();
        // Only this axis is replaced. Padding larger than the group would make the inner size
        // negative, hence the floor of 0.
        if (control)
            size[axis] = along ? LayoutRebuilder::PreferredSize(*child, axis) : std::max(inner, 0.0f);
        child->SetSizeDelta(size);
        const float start = along ? offset : (axis == 0 ? paddingLeft : paddingTop);
        Vector2 position = child->AnchoredPosition();
        // Turns the offset of the child's near edge into its pivot's position. With start 10 and
        // pivot 0.5, a width of 100 gives x = 60 and a height of 40 gives y = -30; y is negative
        // because it points up while the layout runs down.
        position[axis] =
            axis == 0 ? start + child->Pivot().x * size.x : -(start + (1.0f - child->Pivot().y) * size.y);
        child->SetAnchoredPosition(position);
        offset += size[axis] + spacing;
    }
}

}  // namespace engine
