/*
 * Keeps a list of enabled canvases and answers from it which canvas an object belongs to, which
 * one is the root, and in what order canvases and their graphics are drawn. OnEnable and OnDisable
 * maintain the list, and hierarchy walks look each parent up in it, so a disabled canvas counts as
 * absent. ForceUpdateCanvases starts layout from the root canvases, while DriveRootRect fits a
 * root's rect and transform to the screen.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

namespace
{

// Holds raw pointers without owning them, so a canvas must leave through OnDisable before it is
// destroyed. Being a function-local static, the list exists from its first use.
std::vector<Canvas*>& EnabledCanvases()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Only ever counts up, so a canvas enabled again moves behind its equals in the sort and is drawn
// above them.
uint64_t nextEnableOrder = 0;

// From the list of enabled canvases rather than the object's components: layout asks this at every level.
Canvas* EnabledCanvasOn(const GameObject& object)
{
    for (Canvas* c : EnabledCanvases())
        if (&c->GetGameObject() == &object)
            return c;
    return nullptr;
}

void Collect(const GameObject& object, const GameObject& root, std::vector<Graphic*>& out)
{
    // Leaves out the whole subtree, not just this object.
    if (!object.ActiveSelf() || object.IsPendingDestroy())
        return;
    // The root is exempt, since it sorts on its own too and would end the walk at once. A nested
    // canvas that does not sort on its own is walked as part of this one.
    if (&object != &root)
        if (Canvas* nested = EnabledCanvasOn(object); nested && nested->IsSortingRoot())
            return;
    for (const auto& component : object.Components())
        if (auto* g = ComponentCast<Graphic>(component.get()); g && g->Enabled() && !g->IsPendingDestroy())
            out.push_back(g);
    // Parents are added before their children and siblings in order, which gives the back-to-front
    // order.
    for (Transform* child : object.GetTransform().Children())
        Collect(child->GetGameObject(), root, out);
}

}  // namespace

void Reflect(EnumBuilder<RenderMode>& e)
{
    e.Name("engine::RenderMode")
        .Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera);
}

void Canvas::Reflect(TypeBuilder<Canvas>& t)
{
    t.Base<Component>().Requires<RectTransform>();
    t.Field("renderMode", &Canvas::renderMode);
    t.Field("worldCamera", &Canvas::worldCamera);
    t.Field("planeDistance", &Canvas::planeDistance).Tooltip("distance in front of the camera (m)");
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("overrideSorting", &Canvas::overrideSorting);
}

void Canvas::OnCreate()
{
    GetGameObject().GetOrAddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    enableOrder_ = ++nextEnableOrder;
    auto& list = EnabledCanvases();
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
    // Gives the rect a direct pointer to its canvas, which OnDisable has to clear again.
    if (RectTransform* rect = GetRectTransform())
        rect->canvas_ = this;
    // Picks up a scaler that is already enabled on this object, unless one has been set.
    if (!scaler_)
        if (CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
            scaler_ = scaler;
}

void Canvas::OnDisable()
{
    std::erase(EnabledCanvases(), this);
    // Cleared only while it still points here, so another canvas's entry is left alone.
    if (RectTransform* rect = GetRectTransform(); rect && rect->canvas_ == this)
        rect->canvas_ = nullptr;
}

bool Canvas::IsRootCanvas() const
{
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (EnabledCanvasOn(t->GetGameObject()))
            return false;
    return true;
}

bool Canvas::IsSortingRoot() const
{
    return overrideSorting || IsRootCanvas();
}

Canvas* Canvas::RootCanvas()
{
    Canvas* root = this;
    // Goes on to the top instead of stopping at the first canvas, so the outermost enabled one
    // wins.
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (Canvas* c = EnabledCanvasOn(t->GetGameObject()))
            root = c;
    return root;
}

float Canvas::ScaleFactor() const
{
    // RootCanvas is not const but changes nothing, so the cast is harmless. Nested canvases take
    // the scale of their root, and a scaler of their own is not consulted.
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    if (!root->scaler_)
        return 1.0f;
    return root->scaler_->ScaleFactorFor(static_cast<float>(Screen::Width()),
                                         static_cast<float>(Screen::Height()));
}

RectTransform* Canvas::GetRectTransform() const
{
    return GetComponent<RectTransform>();
}

Canvas* Canvas::FindFor(const GameObject& object)
{
    for (const GameObject* o = &object; o;)
    {
        if (Canvas* c = EnabledCanvasOn(*o))
            return c;
        Transform* parent = o->GetTransform().Parent();
        o = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

std::vector<Canvas*> Canvas::SortingRootsInDrawOrder()
{
    std::vector<Canvas*> roots;
    for (Canvas* c : EnabledCanvases())
        if (c->GetGameObject().ActiveInHierarchy() && !c->IsPendingDestroy() && c->IsSortingRoot())
            roots.push_back(c);
    // The render mode outranks the sorting order: an overlay canvas of order -5 is still drawn
    // after a camera canvas of order 10. std::sort is not stable, so the enable order, different
    // for each canvas, is needed to settle ties.
    std::sort(roots.begin(), roots.end(),
              [](const Canvas* a, const Canvas* b)
              {
                  const bool aOverlay = a->renderMode == RenderMode::ScreenSpaceOverlay;
                  const bool bOverlay = b->renderMode == RenderMode::ScreenSpaceOverlay;
                  if (aOverlay != bOverlay)
                      return !aOverlay;
                  if (a->sortingOrder != b->sortingOrder)
                      return a->sortingOrder < b->sortingOrder;
                  return a->enableOrder_ < b->enableOrder_;
              });
    return roots;
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const
{
    Collect(GetGameObject(), GetGameObject(), out);
}

void Canvas::ForceUpdateCanvases()
{
    const bool layout = LayoutRebuilder::AnyLayout();
    // Loops over a copy, because layout that enables or disables a canvas would change the list
    // and invalidate its iterators.
    for (Canvas* c : std::vector<Canvas*>(EnabledCanvases()))
        if (c->GetGameObject().ActiveInHierarchy() && c->IsRootCanvas())
            if (RectTransform* rect = c->GetRectTransform())
            {
                if (layout)
                    LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
                else
                    rect->SyncTree();
            }
}

void Canvas::DriveRootRect(RectTransform& rect)
{
    const float scale = ScaleFactor();
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    rect.anchorMin_ = Vector2::Zero();
    rect.anchorMax_ = Vector2::Zero();
    rect.pivot_ = {0.5f, 0.5f};
    // A 1920 x 1080 screen at scale 1.5 gives a rect of 1280 x 720 canvas units, which the local
    // scale set below turns back into screen pixels.
    rect.sizeDelta_ = {width / scale, height / scale};
    rect.anchoredPosition_ = Vector2::Zero();
    Transform& t = GetTransform();
    const Vector3 centre{width * 0.5f, height * 0.5f, 0.0f};
    const Vector3 position = t.Position();
    // The transform is written only where it differs, so a canvas already in place causes no
    // transform changes.
    if (position.x != centre.x || position.y != centre.y || position.z != centre.z)
        t.SetPosition(centre);
    const Quaternion rotation = t.Rotation();
    // w need not be tested: a unit quaternion whose x, y and z are zero is the identity, whatever
    // the sign of w.
    if (rotation.x != 0 || rotation.y != 0 || rotation.z != 0)
        t.SetRotation(Quaternion::Identity());
    const Vector3& localScale = t.LocalScale();
    if (localScale.x != scale || localScale.y != scale || localScale.z != scale)
        t.SetLocalScale({scale, scale, scale});
}

}  // namespace engine
