/*
 * A marker with no data or behaviour, found by its component type alone.
 */
#include "game/vehicle/CarSeat.h"

#include "engine/reflect/TypeBuilder.h"

namespace game
{

void CarSeat::Reflect(engine::TypeBuilder<CarSeat>& t)
{
    t.Name("game::CarSeat").Base<engine::Component>();
}

}  // namespace game
