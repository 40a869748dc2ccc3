// CanvasGroup: fades and locks a whole UI subtree (alpha, interactable, blocks touches).
#pragma once

#include "engine/core/Component.h"

namespace engine
{

class GameObject;
template <class T>
class TypeBuilder;

// Groups multiply down the tree: a graphic's alpha is the product of every enabled group above it (up to
// and including a group with ignoreParentGroups); one non-interactable group makes every selectable
// below it non-interactable; one group with blocksRaycasts off lets pointers through everything below.
class CanvasGroup : public Component
{
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static float AlphaOf(const GameObject& object);
    static bool InteractableOf(const GameObject& object);
    static bool BlocksRaycastsOf(const GameObject& object);

    static void Reflect(TypeBuilder<CanvasGroup>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
