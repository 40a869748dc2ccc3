/*
 * Records where a moving object has been as a list of timed points, oldest first. Each late update
 * runs Sample, which drops expired points, lays a new one if the object has moved enough, and then
 * checks for self-destruction.
 */
#include "engine/fx/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/Material.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t)
{
    t.Name("engine::TrailRenderer").Base<Component>();
    t.Field("emitting", &TrailRenderer::emitting);
    t.Field("time", &TrailRenderer::time).Tooltip("point lifetime (s); 0 = endless");
    t.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.Field("startWidth", &TrailRenderer::startWidth).Tooltip("(m)");
    t.Field("endWidth", &TrailRenderer::endWidth).Tooltip("(m)");
    t.Field("startColor", &TrailRenderer::startColor);
    t.Field("endColor", &TrailRenderer::endColor);
    t.Field("material", &TrailRenderer::material);
    t.Field("numCapVertices", &TrailRenderer::numCapVertices);
    t.Field("numCornerVertices", &TrailRenderer::numCornerVertices);
    t.Field("autodestruct", &TrailRenderer::autodestruct);
    t.Method("Clear", &TrailRenderer::Clear);
}

Vector3 TrailRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= PositionCount())
        return Vector3::Zero();
    return points_[static_cast<size_t>(index)].position;
}

float TrailRenderer::PointAge(int index) const
{
    if (index < 0 || index >= PositionCount())
        return 0.0f;
    // Subtracted as doubles before narrowing, so ages stay precise when the clock is large.
    return static_cast<float>(engine::Time::TimeSinceStart() - points_[static_cast<size_t>(index)].laidAt);
}

void TrailRenderer::Clear()
{
    points_.clear();
}

void TrailRenderer::OnEnable()
{
    // A trail switched back on starts where the object is, not where it was switched off.
    points_.clear();
}

void TrailRenderer::OnLateUpdate()
{
    Sample();
}

void TrailRenderer::Sample()
{
    const double now = engine::Time::TimeSinceStart();
    // With time 5, a point laid at 2.0 goes in the first sample at 7.0 or later.
    if (time > 0.0f)
        std::erase_if(points_, [&](const Point& p) { return now - p.laidAt >= time; });

    const Vector3 position = GetTransform().Position();
    if (emitting)
    {
        // Measured from the last laid point, not the last frame, so slow movement adds up: 0.04 a
        // frame against 0.1 lays a point every third frame.
        const bool moved =
            points_.empty() || Vector3::Distance(points_.back().position, position) >= minVertexDistance;
        if (moved)
        {
            points_.push_back({position, now});
            hadPoints_ = true;
        }
    }
    // An emitting trail has just refilled an empty list, so this happens only with emitting off.
    // hadPoints_ spares an object whose trail has not begun.
    if (autodestruct && hadPoints_ && points_.empty())
        Object::Destroy(&GetGameObject());
}

}  // namespace engine
