// BoxCollider: a box around the object's origin (shifted by `center`), turned and scaled with the object.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine
{

class BoxCollider final : public Collider
{
public:
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return size_; }
    void SetSize(const Vector3& size);

private:
    Vector3 center_ = Vector3::Zero();  // box centre in the object's local space (m)
    Vector3 size_ = Vector3::One();     // full edge lengths in the object's local space (m)
};

}  // namespace engine
