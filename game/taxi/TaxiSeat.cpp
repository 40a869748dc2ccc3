/*
 * Registers the seat component and its passenger scale, which TaxiStartPoint applies at pickup.
 */
#include "game/taxi/TaxiSeat.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void TaxiSeat::Reflect(engine::TypeBuilder<TaxiSeat>& t)
{
    t.Name("game::TaxiSeat").Base<engine::Component>();
    t.Field("PassagerScale", &TaxiSeat::PassagerScale);
}

}  // namespace game
