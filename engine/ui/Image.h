// Image: a sprite or a plain colour filling its rect, optionally cut by a fill amount (bars, radial timers).
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiVertex.h"

namespace engine
{

template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;

class Image : public Graphic
{
public:
    enum class Type
    {
        Simple,  // the whole rect
        Filled,  // the part given by fillMethod, fillOrigin and fillAmount
    };
    enum class FillMethod
    {
        Horizontal,  // origin 0 = left, 1 = right
        Vertical,    // origin 0 = bottom, 1 = top
        Radial360,   // origin 0 = bottom, 1 = right, 2 = top, 3 = left; swept about the centre
    };

    std::shared_ptr<Sprite> sprite;  // none: the colour fills the rect
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;  // radial only

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

    // The triangles to draw (3 vertices each) in the rect's local space, with the fill applied; empty
    // when nothing shows (fill amount 0, zero-size rect).
    void BuildGeometry(std::vector<UiVertex>& triangles) const;

    static void Reflect(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1.0f;
};
void Reflect(EnumBuilder<Image::Type>& e);
void Reflect(EnumBuilder<Image::FillMethod>& e);

}  // namespace engine
