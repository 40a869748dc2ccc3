/*
 * Registers a gear entry's number and shift speed by name with the type builder.
 */
#include "game/vehicle/GearShifts.h"

#include "engine/reflect/TypeBuilder.h"

namespace game
{

void GearShifts::Reflect(engine::TypeBuilder<GearShifts>& t)
{
    t.Name("game::GearShifts");
    t.Field("GearShiftNumber", &GearShifts::GearShiftNumber);
    t.Field("ShiftAt", &GearShifts::ShiftAt);
}

}  // namespace game
