/*
 * Turns an image's rect and fill settings into a plain list of triangles whose texture coordinates
 * run from 0 to 1 across the whole rect. BuildGeometry reads the rect, settles the full and empty
 * cases first, then cuts a straight fill to one smaller quad or builds a radial fill as a fan.
 * Position and texture coordinate are cut by the same fraction, so a partial fill hides part of
 * the sprite and never squeezes it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

namespace
{

// Appends two triangles that share the diagonal from bottom left to top right, six vertices in
// all, since the output has no index list.
void Quad(std::vector<UiVertex>& out, const Rect& r, const Rect& uv)
{
    const UiVertex bl{{r.XMin(), r.YMin()}, {uv.XMin(), uv.YMin()}};
    const UiVertex tl{{r.XMin(), r.YMax()}, {uv.XMin(), uv.YMax()}};
    const UiVertex tr{{r.XMax(), r.YMax()}, {uv.XMax(), uv.YMax()}};
    const UiVertex br{{r.XMax(), r.YMin()}, {uv.XMax(), uv.YMin()}};
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

// The point where a ray from the centre of the unit square [-1, 1]^2 at `degrees` meets its edge.
Vector2 SquareEdge(float degrees)
{
    const float radians = degrees * Mathf::kDeg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Dividing by the larger component puts that one at exactly 1 or -1. At 45 degrees both are
    // about 0.707, which gives the corner (1, 1). Sine and cosine are never both near zero, so the
    // division holds for every angle.
    const float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

}  // namespace

void Reflect(EnumBuilder<Image::Type>& e)
{
    e.Name("engine::Image::Type").Value("Simple", Image::Type::Simple).Value("Filled", Image::Type::Filled);
}

void Reflect(EnumBuilder<Image::FillMethod>& e)
{
    e.Name("engine::Image::FillMethod")
        .Value("Horizontal", Image::FillMethod::Horizontal)
        .Value("Vertical", Image::FillMethod::Vertical)
        .Value("Radial360", Image::FillMethod::Radial360);
}

void Image::Reflect(TypeBuilder<Image>& t)
{
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("type", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin)
        .Tooltip(
            "horizontal 0 left 1 right; vertical 0 bottom 1 top; "
            "radial 0 bottom 1 right 2 top 3 left");
    // Registered by member pointer, so a value written through it does not pass SetFillAmount;
    // BuildGeometry clamps again for that reason.
    t.Field("fillAmount", &Image::fillAmount_).Range(0, 1);
    t.Field("fillClockwise", &Image::fillClockwise);
}

void Image::SetFillAmount(float amount)
{
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::BuildGeometry(std::vector<UiVertex>& triangles) const
{
    triangles.clear();
    RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform)
        return;
    const Rect r = rectTransform->GetRect();
    if (r.width <= 0 || r.height <= 0)
        return;
    const float amount = std::clamp(fillAmount_, 0.0f, 1.0f);
    // A full fill takes the plain quad whatever the method, so the radial code below only meets
    // sweeps shorter than a full turn.
    if (type == Type::Simple || amount >= 1.0f)
    {
        Quad(triangles, r, Rect(0, 0, 1, 1));
        return;
    }
    if (amount <= 0.0f)
        return;
    switch (fillMethod)
    {
        case FillMethod::Horizontal:
        {
            const bool fromRight = fillOrigin == 1;
            // The filled part starts at this fraction of the width: with amount 0.25 from the
            // right it is 0.75, and both the quad and its texture span cover 0.75 to 1. An origin
            // other than 1 counts as left.
            const float u0 = fromRight ? 1.0f - amount : 0.0f;
            Quad(triangles, Rect(r.x + u0 * r.width, r.y, amount * r.width, r.height),
                 Rect(u0, 0, amount, 1));
            return;
        }
        case FillMethod::Vertical:
        {
            const bool fromTop = fillOrigin == 1;
            const float v0 = fromTop ? 1.0f - amount : 0.0f;
            Quad(triangles, Rect(r.x, r.y + v0 * r.height, r.width, amount * r.height),
                 Rect(0, v0, 1, amount));
            return;
        }
        case FillMethod::Radial360:
            break;
    }
    // A fan about the centre, swept in the unit square (so the sweep follows the sprite, not the
    // rect's aspect), with a vertex at every corner the sweep passes.
    static constexpr float kOriginAngle[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    const float sweep = (fillClockwise ? -360.0f : 360.0f) * amount;
    std::vector<float> angles{start};
    for (int k = 0; k < 8; ++k)
    {
        // Corners sit at 45 + 90 n degrees; step through them in the sweep's direction.
        const float step = fillClockwise ? -1.0f : 1.0f;
        // The nearest corner at or beyond the start in the sweep's direction. Clockwise from the
        // bottom, start is -90: floor(-1.5) is -2, which gives -135, the bottom left corner.
        const float first = fillClockwise ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f
                                          : std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
        const float corner = first + step * 90.0f * static_cast<float>(k);
        const float travelled = std::fabs(corner - start);
        // Keeps corners strictly inside the sweep, since its two ends are added separately. With
        // amount 0.25 clockwise from the bottom the angles become -90, -135, -180, hence two
        // triangles.
        if (travelled > 0.0f && travelled < std::fabs(sweep))
            angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    auto vertex = [&](const Vector2& p)
    {
        // Maps -1..1 to 0..1; the result serves both as the texture coordinate and as the fraction
        // of the rect.
        const Vector2 uv{(p.x + 1.0f) * 0.5f, (p.y + 1.0f) * 0.5f};
        return UiVertex{{r.x + uv.x * r.width, r.y + uv.y * r.height}, uv};
    };
    const UiVertex centre = vertex(Vector2::Zero());
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        triangles.insert(triangles.end(),
                         {centre, vertex(SquareEdge(angles[i])), vertex(SquareEdge(angles[i + 1]))});
}

}  // namespace engine
