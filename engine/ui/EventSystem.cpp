/*
 * Turns Input's touches into press, drag, click and release calls on components that implement the
 * handler interfaces. Install hooks Process into Input's updates; each pass first cancels pointers
 * that have vanished, then takes the touches through Press, Move or Release according to their
 * phase and whether they are already known. ObjectAt picks the topmost graphic through RaycastAll,
 * and FindHandler climbs from there to the object that gets the call. State between passes,
 * including the selection and drag threshold, sits in one static EventData.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Selectable.h"

namespace engine
{

namespace
{

struct EventData
{
    std::map<int, PointerEventData> pointers;
    std::map<int, bool> beganOnUi;  // per held pointer: did its press land on a raycast target
    std::vector<int> uiTouches;     // this frame's touches that belong to the UI
    Ref<GameObject> selected;
    int dragThreshold = 10;
    int listener = 0;
};

EventData& Data()
{
    static EventData data;
    return data;
}

GameObject* ParentOf(const GameObject& object)
{
    Transform* parent = object.GetTransform().Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

template <class H>
bool HasHandler(const GameObject& object)
{
    for (const auto& c : object.Components())
        if (!c->IsPendingDestroy() && dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled())
            return true;
    return false;
}

// The nearest object, from `start` up, with an enabled H.
template <class H>
GameObject* FindHandler(GameObject* start)
{
    for (GameObject* o = start; o; o = ParentOf(*o))
        if (!o->IsPendingDestroy() && HasHandler<H>(*o))
            return o;
    return nullptr;
}

// Calls every enabled H of the object; a component removed or disabled by an earlier one is skipped.
template <class H, class F>
void Execute(GameObject* object, F&& call)
{
    if (!object || object->IsPendingDestroy())
        return;
    // Gathered as references first, because a handler may add or destroy components and so upset a
    // loop over the live list.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->Components())
        if (dynamic_cast<H*>(c.get()))
            targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets)
    {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled())
            continue;
        // An exception derived from std::exception is logged and the remaining handlers still get
        // their call.
        try
        {
            call(*dynamic_cast<H*>(c));
        }
        catch (const std::exception& e)
        {
            Log::Error("EventSystem: " + std::string(c->TypeName()) + " on '" + c->Name() +
                       "' threw from a pointer handler: " + e.what());
        }
    }
}

bool CanvasTakesPointers(Canvas& canvas)
{
    auto hasRaycaster = [](const GameObject& o)
    {
        for (GraphicRaycaster* r : o.GetComponents<GraphicRaycaster>())
            if (r->Enabled())
                return true;
        return false;
    };
    return hasRaycaster(canvas.GetGameObject()) || hasRaycaster(canvas.RootCanvas()->GetGameObject());
}

GameObject* SelectableAbove(GameObject* object)
{
    // Tests only that the selectable is active and enabled, not IsInteractable, so a locked one
    // can still become selected.
    for (GameObject* o = object; o; o = ParentOf(*o))
        if (Selectable* s = o->GetComponent<Selectable>(); s && s->IsActiveAndEnabled())
            return o;
    return nullptr;
}

void Move(PointerEventData& p, const Vector2& position)
{
    p.delta = position - p.position;
    p.position = position;
    p.pointerEnter = EventSystem::ObjectAt(position);
    const int threshold = Data().dragThreshold;
    // Lengths are compared squared to avoid a root: with threshold 10, a move of (6, 8) gives 36 +
    // 64 = 100 and starts the drag.
    if (p.pointerDrag && !p.dragging &&
        (position - p.pressPosition).SqrMagnitude() >= static_cast<float>(threshold * threshold))
    {
        Execute<IBeginDragHandler>(p.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
        // The press turns into a drag: the pressed widget is released and will not be clicked.
        if (p.pointerPress.Get() != p.pointerDrag.Get())
        {
            Execute<IPointerUpHandler>(p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.eligibleForClick = false;
            p.pointerPress.Reset();
        }
    }
    // Runs in the same pass as OnBeginDrag too, while a held but motionless finger gets no OnDrag
    // calls.
    if (p.dragging && (p.delta.x != 0 || p.delta.y != 0))
        Execute<IDragHandler>(p.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

void Press(PointerEventData& p, const Touch& touch)
{
    p = PointerEventData{};
    p.pointerId = touch.fingerId;
    p.position = touch.position;
    p.pressPosition = touch.position;
    GameObject* hit = EventSystem::ObjectAt(touch.position);
    p.pointerEnter = hit;
    p.rawPointerPress = hit;
    p.eligibleForClick = true;
    // A press on nothing, or on something with no selectable above it, clears the selection.
    EventSystem::SetSelected(SelectableAbove(hit));
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    if (press)
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    else
        press = FindHandler<IPointerClickHandler>(hit);
    // The pointer-down handler wins even when it has no click handler; the click handler is the
    // fallback, so that click-only widgets can be clicked.
    p.pointerPress = press;
    p.pointerDrag = FindHandler<IDragHandler>(hit);
}

void Release(PointerEventData& p, bool canceled)
{
    Execute<IPointerUpHandler>(p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // The click goes to the nearest click handler under the pointer at release, and only if that
    // object was also the pressed one. A child that handles pointer-down but not clicks therefore
    // keeps its parent from being clicked.
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(p.pointerEnter.Get());
    if (!canceled && p.eligibleForClick && p.pointerPress && p.pointerPress.Get() == clickHandler)
    {
        ++p.clickCount;
        Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    // A cancelled pointer still gets its pointer-up and end-drag, so widgets can leave their
    // pressed or dragging state; only the click is withheld.
    if (p.dragging)
        Execute<IEndDragHandler>(p.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
}

}  // namespace

void EventSystem::Install()
{
    Input::Install();
    EventData& d = Data();
    // Dropping the earlier listener first keeps repeated installs from running Process twice per
    // update.
    Input::RemoveUpdateListener(d.listener);
    d.listener = Input::AddUpdateListener([] { EventSystem::Process(); });
}

void EventSystem::Reset()
{
    EventData& d = Data();
    const int listener = d.listener;
    d = EventData{};
    // Kept across the reset, so that a later Install can still remove the right listener.
    d.listener = listener;
}

void EventSystem::Process()
{
    EventData& d = Data();
    const std::vector<Touch> touches = Input::Touches();
    d.uiTouches.clear();
    if (!touches.empty() || !d.pointers.empty())
        Canvas::ForceUpdateCanvases();  // hits are tested against the layout as it stands
    // Pointers that vanished without an end (input reset, focus loss) are cancelled.
    for (auto it = d.pointers.begin(); it != d.pointers.end();)
    {
        const bool present = std::any_of(touches.begin(), touches.end(),
                                         [&](const Touch& t) { return t.fingerId == it->first; });
        if (present)
        {
            ++it;
            continue;
        }
        // Copied and erased before the handlers run, so the map no longer holds this pointer when
        // they are called.
        PointerEventData p = it->second;
        d.beganOnUi.erase(it->first);
        it = d.pointers.erase(it);
        Release(p, true);
    }
    for (const Touch& touch : touches)
    {
        auto found = d.pointers.find(touch.fingerId);
        // A touch not seen before counts as a press even without Began, while Began for a known
        // finger cancels its old press first.
        if (touch.phase == TouchPhase::Began || found == d.pointers.end())
        {
            if (found != d.pointers.end())
            {
                PointerEventData old = found->second;
                d.pointers.erase(found);
                Release(old, true);
            }
            // First seen when already over: there is no press to release, so it is only marked as
            // the UI's if a graphic lies under it.
            if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            {
                if (ObjectAt(touch.position))
                    d.uiTouches.push_back(touch.fingerId);
                continue;
            }
            PointerEventData p;
            Press(p, touch);
            // Kept apart from the press itself: the widget hit may be destroyed before the finger lifts.
            const bool onUi = static_cast<bool>(p.rawPointerPress);
            d.pointers[touch.fingerId] = p;
            d.beganOnUi[touch.fingerId] = onUi;
            if (onUi)
                d.uiTouches.push_back(touch.fingerId);
            continue;
        }
        PointerEventData& p = found->second;
        if (d.beganOnUi[touch.fingerId])
            d.uiTouches.push_back(touch.fingerId);
        // Also done for a touch that is ending, so Release judges the click by the final position.
        Move(p, touch.position);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
        {
            PointerEventData ended = p;
            d.pointers.erase(touch.fingerId);
            d.beganOnUi.erase(touch.fingerId);
            Release(ended, touch.phase == TouchPhase::Canceled);
        }
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPoint)
{
    std::vector<RaycastResult> results;
    std::vector<Canvas*> roots = Canvas::SortingRootsInDrawOrder();
    std::vector<Graphic*> graphics;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    {
        Canvas* canvas = *it;
        if (!CanvasTakesPointers(*canvas))
            continue;
        graphics.clear();
        canvas->CollectGraphics(graphics);
        // Walked backwards because later graphics are drawn on top; with the roots reversed too,
        // the first result is the topmost.
        for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i)
            if (graphics[static_cast<size_t>(i)]->IsHitBy(screenPoint))
                results.push_back({graphics[static_cast<size_t>(i)], canvas, i});
    }
    return results;
}

GameObject* EventSystem::ObjectAt(const Vector2& screenPoint)
{
    const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : &hits.front().graphic->GetGameObject();
}

bool EventSystem::IsPointerOverGameObject(int pointerId)
{
    for (const Touch& t : Input::Touches())
        if ((pointerId < 0 || t.fingerId == pointerId) && ObjectAt(t.position))
            return true;
    // The mouse position counts only for a negative id and when no touch is present.
    if (pointerId < 0 && Input::Touches().empty())
        return ObjectAt(Input::MousePosition()) != nullptr;
    return false;
}

bool EventSystem::IsTouchOnUi(int fingerId)
{
    // Rebuilt by each Process, so the answer holds for the last pass; a lifting finger is still
    // listed in that pass.
    const std::vector<int>& owned = Data().uiTouches;
    return std::find(owned.begin(), owned.end(), fingerId) != owned.end();
}

GameObject* EventSystem::CurrentSelected()
{
    return Data().selected.Get();
}

void EventSystem::SetSelected(GameObject* object)
{
    Data().selected = object;
}

int EventSystem::DragThreshold()
{
    return Data().dragThreshold;
}

void EventSystem::SetDragThreshold(int pixels)
{
    // A negative threshold would turn positive when squared in Move, so it is raised to 0.
    Data().dragThreshold = std::max(0, pixels);
}

}  // namespace engine
