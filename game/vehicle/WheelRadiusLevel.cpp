/*
 * Describes a plain table entry to the type system; no base is named, since the struct is not a
 * component.
 */
#include "game/vehicle/WheelRadiusLevel.h"

#include "engine/reflect/TypeBuilder.h"

namespace game
{

void WheelRadiusLevel::Reflect(engine::TypeBuilder<WheelRadiusLevel>& t)
{
    t.Name("game::WheelRadiusLevel");
    t.Field("level", &WheelRadiusLevel::level).Tooltip("car level from which the entry applies");
    t.Field("radius", &WheelRadiusLevel::radius).Tooltip("wheel radius (m)");
}

}  // namespace game
