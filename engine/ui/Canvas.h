// Canvas: the root of a UI tree; sizes its rect to the screen and orders its graphics for drawing and hits.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RenderMode.h"

namespace engine
{

class CanvasScaler;
class Graphic;
class RectTransform;
template <class T>
class TypeBuilder;

// UI coordinates: a root canvas's rect covers the screen; its transform sits at the screen centre with a
// local scale of the scale factor, so world positions of UI objects are screen pixels (origin bottom-left)
// in both render modes, and a rect's size is in canvas units (pixels / scale factor). A camera canvas
// is laid out exactly like an overlay one; its camera only decides where the renderer draws it.
class Canvas : public Component
{
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera that draws a ScreenSpaceCamera canvas (a camera component of engine/camera, kept as a
    // plain component so the UI does not depend on it); ignored for overlay canvases.
    Ref<Component> worldCamera;
    float planeDistance = 100.0f;  // metres in front of the camera, for a camera canvas
    int sortingOrder = 0;          // higher is drawn later and hit first
    bool overrideSorting = false;  // a nested canvas sorts on its own instead of with its parent

    // No canvas above it: it sizes itself to the screen.
    bool IsRootCanvas() const;
    // Sorts on its own: a root canvas, or a nested one with overrideSorting.
    bool IsSortingRoot() const;
    Canvas* RootCanvas();
    // Pixels per canvas unit, from the canvas scaler on the root canvas (1 without one).
    float ScaleFactor() const;
    RectTransform* GetRectTransform() const;

    // The nearest enabled canvas among the object and its parents (the object itself included).
    static Canvas* FindFor(const GameObject& object);

    // Active sorting-root canvases, back to front: camera canvases, then overlay canvases, each by sorting
    // order, ties in the order they were enabled.
    static std::vector<Canvas*> SortingRootsInDrawOrder();
    // The visible graphics of this sorting root, back to front (hierarchy pre-order: later siblings on
    // top), leaving out nested canvases that sort on their own. Enabled graphics on active objects only;
    // alpha is not tested.
    void CollectGraphics(std::vector<Graphic*>& out) const;

    // Brings every rect of every active canvas up to date with screen size, anchors, transforms, size
    // fitters and layout groups. Pointer routing does it before each pass; the renderer before drawing.
    static void ForceUpdateCanvases();

    static void Reflect(TypeBuilder<Canvas>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;
    friend class CanvasScaler;
    // A root canvas drives its own rect: screen size over scale factor, at the screen centre.
    void DriveRootRect(RectTransform& rect);
    uint64_t enableOrder_ = 0;
    CanvasScaler* scaler_ = nullptr;  // an enabled scaler on this object (set by the scaler)
};

}  // namespace engine
