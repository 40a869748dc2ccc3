/*
 * Setters for the box's geometry: a vector with a NaN or infinite part is refused and the old
 * value kept; a finite one is stored and the live shape rebuilt.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/base/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine
{

void BoxCollider::SetCenter(const Vector3& center)
{
    if (!IsFinite(center))
    {
        Log::Error("BoxCollider on '{0}': center is not finite; kept", Name());
        return;
    }
    center_ = center;
    GeometryChanged();
}

void BoxCollider::SetSize(const Vector3& size)
{
    if (!IsFinite(size))
    {
        Log::Error("BoxCollider on '{0}': size is not finite; kept", Name());
        return;
    }
    size_ = size;
    GeometryChanged();
}

}  // namespace engine
