#include "game/vehicle/GearShifts.h"

#include "engine/reflect/TypeBuilder.h"

namespace game
{

void GearShifts::Reflect(engine::TypeBuilder<GearShifts>& t)
{
    t.Name("game::GearShifts");
    t.Field("GearShiftNumber", &GearShifts::GearShiftNumber).Tooltip("the entry's position + 1");
    t.Field("ShiftAt", &GearShifts::ShiftAt).Tooltip("shift-up speed / 100 (m/s)");
}

}  // namespace game
