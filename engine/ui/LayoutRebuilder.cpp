/*
 * Runs fitters and layout groups over a subtree by two recursive walks per axis, and answers how
 * large a rect's content wants to be. Groups call PreferredSize back while they arrange, so
 * measuring and placing share one rule. A counter fed by the layout components tells whether there
 * is layout work.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine
{

namespace
{

int layoutComponents = 0;

// A disabled group counts as none, so its object is measured by its text or its current size
// instead.
LayoutGroup* GroupOn(const GameObject& object)
{
    LayoutGroup* group = object.GetComponent<LayoutGroup>();
    return group && group->IsActiveAndEnabled() ? group : nullptr;
}

void UpPass(RectTransform& rect, int axis)
{
    GameObject& object = rect.GetGameObject();
    if (!object.ActiveInHierarchy())
        return;
    for (Transform* child : object.GetTransform().Children())
        if (RectTransform* r = child->GetGameObject().GetComponent<RectTransform>())
            UpPass(*r, axis);
    // The fitter goes before the group, so the group arranges its children within the size the
    // object has just taken.
    if (ContentSizeFitter* fitter = object.GetComponent<ContentSizeFitter>())
        fitter->Fit(axis);
    if (LayoutGroup* group = GroupOn(object))
        group->Arrange(axis);
}

// Arranges a group before visiting its children. In the pass upward a nested group placed its
// children before its parent may have changed its size; here it does so again with the final one.
void DownPass(RectTransform& rect, int axis)
{
    GameObject& object = rect.GetGameObject();
    if (!object.ActiveInHierarchy())
        return;
    if (LayoutGroup* group = GroupOn(object))
        group->Arrange(axis);
    for (Transform* child : object.GetTransform().Children())
        if (RectTransform* r = child->GetGameObject().GetComponent<RectTransform>())
            DownPass(*r, axis);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root)
{
    // The width passes must both finish before heights start, as wrapped text takes its height
    // from its width.
    for (int axis = 0; axis < 2; ++axis)
    {
        UpPass(root, axis);
        DownPass(root, axis);
    }
    // Brings the transforms of the root's ancestors and of its whole subtree in line with the new
    // values.
    root.ForceUpdate();
}

float LayoutRebuilder::PreferredSize(RectTransform& rect, int axis)
{
    const GameObject& object = rect.GetGameObject();
    // The group is asked first, so an object with both an enabled group and a text is measured by
    // its children.
    if (LayoutGroup* group = GroupOn(object))
        return group->PreferredSize(axis);
    if (Text* text = object.GetComponent<Text>(); text && text->IsActiveAndEnabled())
        return axis == 0 ? text->PreferredSize().x : text->Layout().size.y;
    return rect.GetRect().Size()[axis];
}

bool LayoutRebuilder::AnyLayout()
{
    return layoutComponents > 0;
}

void LayoutRebuilder::CountLayout(int delta)
{
    layoutComponents += delta;
}

}  // namespace engine
