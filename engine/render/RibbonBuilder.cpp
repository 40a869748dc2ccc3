/*
 * Thins the polyline, works out one sideways offset per remaining point, then appends six vertices
 * per segment. Segments that meet at a point share its offset, so the ribbon stays joined at
 * bends.
 */
#include "engine/render/RibbonBuilder.h"

namespace engine
{

void RibbonBuilder::Build(std::span<const Point> points, const Vector3& eye, std::vector<RenderVertex>& out)
{
    // Distances are measured from the last kept point, not the last input point, so a run of tiny
    // steps still yields a point once it has moved far enough.
    std::vector<const Point*> kept;
    kept.reserve(points.size());
    for (const Point& p : points)
        if (kept.empty() || (p.position - kept.back()->position).SqrMagnitude() > 1e-10f)
            kept.push_back(&p);
    const size_t n = kept.size();
    if (n < 2)
        return;

    // Each point's half-width offset, perpendicular to the local direction and to the view.
    std::vector<Vector3> side(n);
    Vector3 last = Vector3::Up();
    for (size_t i = 0; i < n; ++i)
    {
        const Vector3& prev = kept[i == 0 ? 0 : i - 1]->position;
        const Vector3& next = kept[i + 1 == n ? n - 1 : i + 1]->position;
        const Vector3 along = (next - prev).Normalized();
        Vector3 across = Vector3::Cross(along, (eye - kept[i]->position).Normalized()).Normalized();
        if (across.SqrMagnitude() == 0.0f)
            across = last;  // seen end-on: keep the previous orientation
        last = across;
        side[i] = across * (kept[i]->width * 0.5f);
    }

    out.reserve(out.size() + (n - 1) * 6);
    for (size_t i = 0; i + 1 < n; ++i)
    {
        // u counts points, not length: with 5 kept points, the segment at i = 1 spans 0.25 to 0.5
        // however long it is.
        const float u0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const Color32 c0(kept[i]->color);
        const Color32 c1(kept[i + 1]->color);
        const RenderVertex a(kept[i]->position - side[i], c0, {u0, 0});
        const RenderVertex b(kept[i]->position + side[i], c0, {u0, 1});
        const RenderVertex c(kept[i + 1]->position - side[i + 1], c1, {u1, 0});
        const RenderVertex d(kept[i + 1]->position + side[i + 1], c1, {u1, 1});
        out.insert(out.end(), {a, b, d, a, d, c});
    }
}

}  // namespace engine
