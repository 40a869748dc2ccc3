/*
 * Checks image geometry by measuring the triangles that BuildGeometry produces instead of
 * comparing vertices, so the way a shape is split up does not matter. Measure reduces a triangle
 * list to its share of the rect and its centre of mass, which together tell how much is filled and
 * on which side. One test runs a table of fill settings through it, and the other covers images
 * that are not of the filled type and amounts out of range.
 */
#include <cmath>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace uitest
{
namespace
{

using ImageTest = UiFixture;

struct Coverage
{
    float area = 0;    // share of the rect
    Vector2 centroid;  // in units of the rect's half size, from its centre
};

// Adds up triangle areas, so overlapping triangles count twice and show as too large a share. The
// centroid is the mean of the triangle centres weighted by area. For the left quarter of a bar 200
// wide, the centre lies at 25 from the left edge, which gives (25 - 100) / 100 = -0.75.
Coverage Measure(const std::vector<UiVertex>& triangles, const Rect& rect)
{
    Coverage c;
    float total = 0;
    Vector2 weighted;
    // Written as i + 2 < size because size() - 2 would wrap around on an empty list.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const Vector2 a = triangles[i].position, b = triangles[i + 1].position, d = triangles[i + 2].position;
        // The absolute value makes the result independent of the winding.
        const float area = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
        total += area;
        weighted += (a + b + d) / 3.0f * area;
    }
    c.area = total / (rect.width * rect.height);
    // With nothing drawn there is no centre to divide out, and the centroid keeps its initial
    // value.
    if (total > 0)
    {
        const Vector2 centre = weighted / total;
        c.centroid = {(centre.x - rect.Center().x) / (rect.width / 2),
                      (centre.y - rect.Center().y) / (rect.height / 2)};
    }
    return c;
}

TEST_F(ImageTest, FillAmountCutsTheImageFromItsOrigin)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeWidget("Bar", canvas->GetTransform(), {0, 0}, {200, 100});
    image->type = Image::Type::Filled;
    struct Case
    {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float area;
        Vector2 centroidSign;  // which side of the centre the filled part lies on (0: centred)
    };
    using M = Image::FillMethod;
    // What an origin means depends on the method: 0 is the left for horizontal fills but the
    // bottom for vertical and radial ones. Radial angles follow the rect's proportions: in this
    // 200 x 100 rect a true 45 degrees from the left would cover 0.1875 of the area, while the
    // expected 0.125 means that an eighth ends exactly at the corner.
    const Case cases[] = {
        {"horizontal from the left", M::Horizontal, 0, true, 0.25f, 0.25f, {-1, 0}},
        {"horizontal from the right", M::Horizontal, 1, true, 0.25f, 0.25f, {1, 0}},
        {"vertical from the bottom", M::Vertical, 0, true, 0.5f, 0.5f, {0, -1}},
        {"vertical from the top", M::Vertical, 1, true, 0.3f, 0.3f, {0, 1}},
        {"radial quarter clockwise from the bottom", M::Radial360, 0, true, 0.25f, 0.25f, {-1, -1}},
        {"radial quarter anticlockwise from the bottom", M::Radial360, 0, false, 0.25f, 0.25f, {1, -1}},
        {"radial half from the top clockwise", M::Radial360, 2, true, 0.5f, 0.5f, {1, 0}},
        {"radial eighth from the left clockwise", M::Radial360, 3, true, 0.125f, 0.125f, {-1, 1}},
        {"radial whole", M::Radial360, 1, true, 1.0f, 1.0f, {0, 0}},
        {"nothing", M::Radial360, 0, true, 0.0f, 0.0f, {0, 0}},
    };
    std::vector<UiVertex> triangles;
    const Rect rect = image->GetRectTransform()->GetRect();
    for (const Case& c : cases)
    {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        // The vector is reused from case to case, so BuildGeometry has to replace its contents;
        // leftover triangles would add to the measured area.
        image->BuildGeometry(triangles);
        const Coverage got = Measure(triangles, rect);
        EXPECT_NEAR(got.area, c.area, 1e-4f) << c.name;
        for (int axis = 0; axis < 2; ++axis)
        {
            // Multiplying by the sign lets one comparison serve both sides. The eighth from the
            // left has its centroid at about (-0.67, 0.33), well clear of the 0.05 margin.
            const float sign = c.centroidSign[axis];
            if (sign == 0)
                EXPECT_NEAR(got.centroid[axis], 0.0f, 1e-3f) << c.name << " axis " << axis;
            else
                EXPECT_GT(got.centroid[axis] * sign, 0.05f) << c.name << " axis " << axis;
        }
        // A fill crops the picture and does not squeeze it: a cut at a quarter of the width must
        // carry u = 0.25, not 1.
        for (const UiVertex& v : triangles)
        {
            // Texture coordinates follow the position across the rect.
            EXPECT_NEAR(v.uv.x, (v.position.x - rect.x) / rect.width, 1e-4f) << c.name;
            EXPECT_NEAR(v.uv.y, (v.position.y - rect.y) / rect.height, 1e-4f) << c.name;
        }
    }
}

TEST_F(ImageTest, SimpleImagesIgnoreTheFillAndAmountsAreClamped)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeWidget("Icon", canvas->GetTransform(), {0, 0}, {50, 50});
    // The image keeps its default type here, so the amount is stored but the whole rect is still
    // drawn.
    image->SetFillAmount(0.1f);
    std::vector<UiVertex> triangles;
    image->BuildGeometry(triangles);
    EXPECT_NEAR(Measure(triangles, image->GetRectTransform()->GetRect()).area, 1.0f, 1e-5f);
    image->SetFillAmount(7.0f);
    EXPECT_EQ(image->FillAmount(), 1.0f);
    image->SetFillAmount(-1.0f);
    EXPECT_EQ(image->FillAmount(), 0.0f);
}

}  // namespace
}  // namespace uitest
