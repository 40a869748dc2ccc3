// Axis-aligned 2D rectangle (x, y is the minimum corner): UI layout and screen areas.
#pragma once

#include "engine/math/Vector2.h"

namespace engine
{

struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y)
    {
    }
    static Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax);

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Position() const { return {x, y}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Min() const { return {XMin(), YMin()}; }
    Vector2 Max() const { return {XMax(), YMax()}; }

    // Half-open: the minimum edges are inside, the maximum edges are not, so tiled rects never share a point.
    bool Contains(const Vector2& point) const;
    bool Overlaps(const Rect& other) const;  // touching counts as overlap

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
