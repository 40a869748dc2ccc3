/*
 * Normalises the direction on construction, so GetPoint takes a plain distance.
 */
#include "engine/math/Ray.h"

namespace engine
{

Ray::Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.Normalized())
{
}

}  // namespace engine
