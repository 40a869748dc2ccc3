/*
 * Gives drawn elements their final colour, their clip rectangle and their hit test. These are
 * worked out afresh on each call, through CanvasGroup for alpha and raycast blocking and through
 * the enabled RectMask2D list for clipping, so a change higher up shows at the next query without
 * notifying this object. Only the RectTransform is remembered.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void Graphic::Reflect(TypeBuilder<Graphic>& t)
{
    t.Base<Component>().Requires<RectTransform>();
    t.Field("color", &Graphic::color_);
    t.Field("raycastTarget", &Graphic::raycastTarget_);
}

Color Graphic::DrawColor() const
{
    Color c = color_ * tint_;
    c.a *= CanvasGroup::AlphaOf(GetGameObject());
    return c;
}

RectTransform* Graphic::GetRectTransform() const
{
    // The id is looked up before the pointer is used, because rect_ alone cannot tell that its
    // component has been destroyed.
    if (rect_ && detail::LookupObject(rectId_))
        return rect_;
    rect_ = GetComponent<RectTransform>();
    rectId_ = rect_ ? rect_->Id() : ObjectId{};
    return rect_;
}

Canvas* Graphic::GetCanvas() const
{
    return Canvas::FindFor(GetGameObject());
}

bool Graphic::GetClipRect(Rect& screenClip) const
{
    // With no mask enabled the climb is skipped; screenClip is left untouched whenever the result
    // is false.
    const auto& masks = RectMask2D::Enabled();
    if (masks.empty())
        return false;
    bool clipped = false;
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (RectMask2D* mask : masks)
        {
            if (&mask->GetGameObject() != &t->GetGameObject())
                continue;
            RectTransform* rect = mask->GetComponent<RectTransform>();
            if (!rect)
                continue;
            const Rect r = rect->ScreenRect();
            if (clipped)
            {
                const float minX = std::max(screenClip.XMin(), r.XMin());
                const float minY = std::max(screenClip.YMin(), r.YMin());
                // The outer max keeps masks that do not overlap from giving an inverted rectangle:
                // spans 0 to 100 and 150 to 200 give 150 to 150.
                screenClip =
                    Rect::MinMaxRect(minX, minY, std::max(minX, std::min(screenClip.XMax(), r.XMax())),
                                     std::max(minY, std::min(screenClip.YMax(), r.YMax())));
            }
            else
                screenClip = r;
            clipped = true;
        }
    return clipped;
}

bool Graphic::IsHitBy(const Vector2& screenPoint) const
{
    if (!raycastTarget_ || !IsActiveAndEnabled())
        return false;
    RectTransform* rect = GetRectTransform();
    if (!rect || !rect->ContainsScreenPoint(screenPoint))
        return false;
    Rect clip;
    if (GetClipRect(clip) && !(screenPoint.x >= clip.XMin() && screenPoint.x <= clip.XMax() &&
                               screenPoint.y >= clip.YMin() && screenPoint.y <= clip.YMax()))
        return false;
    return CanvasGroup::BlocksRaycastsOf(GetGameObject());
}

}  // namespace engine
