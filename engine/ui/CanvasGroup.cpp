/*
 * Combines the settings of the canvas groups on an object and its parents into one answer for
 * alpha, interactability and raycasts. Enabled groups register themselves in a shared list, and
 * the three queries walk up the hierarchy through ForEachGroup, each with its own visitor. Nothing
 * is cached, so a changed field or parent counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

namespace
{

// Non-owning pointers; OnDisable must remove a group before it is destroyed.
std::vector<CanvasGroup*>& EnabledGroups()
{
    static std::vector<CanvasGroup*> groups;
    return groups;
}

// Visits the enabled groups from the object up; the visitor returns false to stop. Every graphic asks
// this every frame, so it looks the groups up in the short list of enabled ones.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit)
{
    const auto& groups = EnabledGroups();
    if (groups.empty())
        return;
    // A group with ignoreParentGroups is still visited itself; only the walk beyond it ends.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        for (CanvasGroup* group : groups)
            if (&group->GetGameObject() == &t->GetGameObject())
                if (!visit(*group) || group->ignoreParentGroups)
                    return;
}

}  // namespace

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t)
{
    t.Base<Component>();
    t.Field("alpha", &CanvasGroup::alpha).Range(0, 1);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::OnEnable()
{
    auto& groups = EnabledGroups();
    if (std::find(groups.begin(), groups.end(), this) == groups.end())
        groups.push_back(this);
}

void CanvasGroup::OnDisable()
{
    std::erase(EnabledGroups(), this);
}

float CanvasGroup::AlphaOf(const GameObject& object)
{
    float alpha = 1.0f;
    ForEachGroup(object,
                 [&](const CanvasGroup& g)
                 {
                     // Alphas multiply: 0.5 inside a parent of 0.8 gives 0.4. Returning true keeps
                     // the walk going to the parents.
                     alpha *= g.alpha;
                     return true;
                 });
    return alpha;
}

bool CanvasGroup::InteractableOf(const GameObject& object)
{
    bool result = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& g)
                 {
                     // The first group that says no ends the walk, so the result is true only if
                     // every visited group allows it, or if there is none.
                     result = g.interactable;
                     return result;
                 });
    return result;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& object)
{
    bool result = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& g)
                 {
                     result = g.blocksRaycasts;
                     return result;
                 });
    return result;
}

}  // namespace engine
