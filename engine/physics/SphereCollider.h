// SphereCollider: a sphere around the object's origin (shifted by `center`), scaled by the object's largest
// axis.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine
{

class SphereCollider final : public Collider
{
public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    Vector3 center_ = Vector3::Zero();  // sphere centre in the object's local space (m)
    float radius_ = 0.5f;               // radius before the object's scale (m)
};

}  // namespace engine
