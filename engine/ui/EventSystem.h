// EventSystem: routes each frame's touches (and the mouse as touch 0) to the UI widgets under them.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine
{

// Per pointer: a press goes to the topmost raycast target under it (canvas sorting, then hierarchy order,
// later siblings on top; canvas groups with blocksRaycasts off are passed through), bubbling up to the
// nearest pointer-down handler; a release raises pointer-up there and a click when it ends over the same
// click handler without a drag; a move past the drag threshold starts begin-drag / drag (pixel delta) /
// end-drag on the nearest drag handler above the pressed object. A canvas group that is not interactable
// still catches the press, but the selectables under it ignore it. Handler exceptions are logged.
class EventSystem
{
public:
    // Installs Input too and listens to its updates; call again after Runtime::Shutdown.
    static void Install();
    static void Reset();  // forgets pointers, selection and settings

    // Runs one routing pass over Input's touches (Install makes Input call it after every update).
    static void Process();

    // Every hit at the point, topmost first.
    static std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
    // The object of the topmost hit, or nullptr.
    static GameObject* ObjectAt(const Vector2& screenPoint);
    // Is a pointer over a UI raycast target now (any pointer for -1)?
    static bool IsPointerOverGameObject(int pointerId = -1);
    // Does this frame's touch of `fingerId` belong to the UI: it began on a raycast target (and still
    // does when the finger moves off it or lifts)? Game code reading raw touches leaves such touches alone.
    static bool IsTouchOnUi(int fingerId);

    // The selected object: the selectable last pressed (input fields and dropdowns watch it).
    static GameObject* CurrentSelected();
    static void SetSelected(GameObject* object);

    static int DragThreshold();  // pixels, default 10
    static void SetDragThreshold(int pixels);
};

}  // namespace engine
