/*
 * Holds the points of a line and hands them out in world space. The setters change one list, and
 * WorldPositions converts it on each call, so a moved object needs no update of its points.
 */
#include "engine/fx/LineRenderer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/Material.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t)
{
    t.Name("engine::LineRenderer").Base<Component>();
    t.Field("startWidth", &LineRenderer::startWidth).Tooltip("(m)");
    t.Field("endWidth", &LineRenderer::endWidth).Tooltip("(m)");
    t.Field("startColor", &LineRenderer::startColor);
    t.Field("endColor", &LineRenderer::endColor);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("material", &LineRenderer::material);
    t.Field("positions", &LineRenderer::positions_);
}

void LineRenderer::SetPositionCount(int count)
{
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, const Vector3& position)
{
    // The index is checked while still signed, so -1 is caught here and does not wrap in the cast
    // below.
    if (index < 0 || index >= PositionCount())
    {
        Log::Error("LineRenderer on {0}: position {1} is outside the {2} points", Name(), index,
                   PositionCount());
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= PositionCount())
        return Vector3::Zero();
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions)
{
    positions_.assign(positions.begin(), positions.end());
}

std::vector<Vector3> LineRenderer::WorldPositions() const
{
    // World points are returned as stored; only local ones go through the object's transform, in
    // the same order.
    if (useWorldSpace)
        return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    const Transform& transform = GetTransform();
    for (const Vector3& p : positions_)
        out.push_back(transform.TransformPoint(p));
    return out;
}

}  // namespace engine
