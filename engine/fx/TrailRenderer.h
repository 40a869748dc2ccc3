// TrailRenderer: leaves a fading ribbon behind a moving object (skid marks, nitro streaks).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine
{

class Material;
template <class T>
class TypeBuilder;

// Samples its object's world position after the late updates of each frame: a point is added when the
// object has moved at least minVertexDistance from the last one. Points older than `time` (scaled
// seconds) go; time 0 keeps them until Clear. Drawn from the newest point (start width and colour) to
// the oldest (end), with the object's current position as the head while emitting.
class TrailRenderer : public Component
{
public:
    bool emitting = true;
    float time = 5.0f;               // lifetime of a point (s); 0 = endless
    float minVertexDistance = 0.1f;  // (m)
    float startWidth = 1.0f;         // at the head (m)
    float endWidth = 1.0f;           // at the tail (m)
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::shared_ptr<Material> material;
    int32_t numCapVertices = 0;     // kept for content; ribbons are drawn with square ends
    int32_t numCornerVertices = 0;  // kept for content; corners are drawn mitred
    bool autodestruct = false;      // destroys the object once its trail has faded away completely

    int PositionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;  // oldest first; out of range gives zero
    float PointAge(int index) const;       // seconds since the point was laid
    void Clear();

    // The frame step: expire old points, then lay a new one if the object moved far enough.
    void Sample();

    static void Reflect(TypeBuilder<TrailRenderer>& t);

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    struct Point
    {
        Vector3 position;
        double laidAt;  // scaled clock (s)
    };
    std::vector<Point> points_;
    bool hadPoints_ = false;
};

}  // namespace engine
