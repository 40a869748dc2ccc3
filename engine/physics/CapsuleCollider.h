// CapsuleCollider: a cylinder with round caps along one local axis of the object, for limbs and characters.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine
{

class CapsuleCollider final : public Collider
{
public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    void SetDirection(int direction);  // 0 = X, 1 = Y, 2 = Z; anything else is refused with an error

private:
    Vector3 center_ = Vector3::Zero();  // capsule centre in the object's local space (m)
    float radius_ = 0.5f;               // radius of the caps and the cylinder before scale (m)
    float height_ = 2.0f;               // end-to-end length including both caps, before scale (m)
    int direction_ = 1;                 // local axis of the length: 0 = X, 1 = Y, 2 = Z
};

}  // namespace engine
