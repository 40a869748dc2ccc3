// GearShifts: one gear of the speed read-out's table and the speed at which it shifts up.
#pragma once

#include <cstdint>

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

struct GearShifts
{
    int32_t GearShiftNumber = 0;  // the entry's position + 1
    float ShiftAt = 0.0f;         // shift-up speed / 100 (m/s)

    static void Reflect(engine::TypeBuilder<GearShifts>& t);
};

}  // namespace game
