// Graphic: the base of everything a canvas draws (images, texts): colour, hit testing, inherited fades.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine
{

class Canvas;
class RectTransform;
template <class T>
class TypeBuilder;

class Graphic : public Component
{
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // Takes part in pointer hits (a hit blocks what lies below it).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // The colour the renderer uses: colour x the selectable's tint, alpha x every canvas group above.
    Color DrawColor() const;
    // Set by a button or other selectable that uses this graphic as its target (runtime only).
    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;  // the nearest canvas among the parents
    // The screen rectangle this graphic is clipped to by RectMask2D parents; false when unclipped.
    bool GetClipRect(Rect& screenClip) const;
    // Would a pointer at this screen point hit it (ignoring what covers it)? Tests the rect, the clip,
    // raycastTarget, active and enabled, and canvas groups that block raycasts.
    bool IsHitBy(const Vector2& screenPoint) const;

    static void Reflect(TypeBuilder<Graphic>& t);

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Color tint_ = Color::White();
    mutable RectTransform* rect_ = nullptr;  // remembered while it lives: asked many times per frame
    mutable ObjectId rectId_;
};

}  // namespace engine
