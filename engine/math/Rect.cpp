/*
 * Builds rectangles from corner coordinates and tests points or other rectangles against their
 * edges.
 */
#include "engine/math/Rect.h"

namespace engine
{

Rect Rect::MinMaxRect(float xMin, float yMin, float xMax, float yMax)
{
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

bool Rect::Contains(const Vector2& point) const
{
    return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
}

bool Rect::Overlaps(const Rect& other) const
{
    // Closed comparisons, unlike Contains: spans 0..1 and 1..2 overlap at 1.
    return other.XMax() >= XMin() && other.XMin() <= XMax() && other.YMax() >= YMin() &&
           other.YMin() <= YMax();
}

}  // namespace engine
