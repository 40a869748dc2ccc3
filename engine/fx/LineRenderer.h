// LineRenderer: a ribbon through a list of points (ropes, recorded paths), facing the camera.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine
{

class Material;
template <class T>
class TypeBuilder;

class LineRenderer : public Component
{
public:
    float startWidth = 1.0f;  // at the first point (m)
    float endWidth = 1.0f;    // at the last point (m)
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;  // false: points are in the object's local space
    std::shared_ptr<Material> material;

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin or cuts the list; 0 clears the line.
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& position);   // out of range: logged and ignored
    Vector3 GetPosition(int index) const;                   // out of range gives zero
    void SetPositions(std::span<const Vector3> positions);  // also sets the count
    const std::vector<Vector3>& Positions() const { return positions_; }
    // The points in world space, as drawn.
    std::vector<Vector3> WorldPositions() const;

    static void Reflect(TypeBuilder<LineRenderer>& t);

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
