/*
 * Takes the length of the body's velocity as the speed on each physics step and picks the gear
 * from it; the frame update only converts that stored speed to km/h. Without a body, speed and
 * gear stay as they are.
 */
#include "game/vehicle/GetReference.h"

#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeBuilder.h"

namespace game
{

namespace
{
constexpr float kKmphPerMps = 3.6f;
constexpr float kShiftAtScale = 100.0f;  // ShiftAt is stored as speed / 100
}  // namespace

void GetReference::Reflect(engine::TypeBuilder<GetReference>& t)
{
    t.Name("game::GetReference").Base<engine::Component>();
    t.Field("rb", &GetReference::rb);
    t.Field("CurrentSpeedMps", &GetReference::CurrentSpeedMps).Hidden();
    t.Field("CurrentSpeedKmph", &GetReference::CurrentSpeedKmph).Hidden();
    t.Field("currentGear", &GetReference::currentGear).Hidden();
    t.Field("gearShifts", &GetReference::gearShifts);
}

void GetReference::OnCreate()
{
    if (!rb)
        rb = GetComponent<engine::RigidBody>();
}

void GetReference::OnUpdate()
{
    CurrentSpeedKmph = CurrentSpeedMps * kKmphPerMps;
}

void GetReference::OnPhysicsStep()
{
    if (!rb)
        return;
    CurrentSpeedMps = rb->Velocity().Magnitude();
    UpdateGear();
}

// Climbs the table until a gear's shift speed is above the current speed. With gears 1 and 2 at
// ShiftAt 0.1 and 0.2, so 10 and 20 m/s, a speed of 15 passes the first and stops at the second:
// gear 2.
void GetReference::UpdateGear()
{
    const float s = CurrentSpeedMps;
    for (size_t i = 0; i < gearShifts.size(); ++i)
    {
        const GearShifts& entry = gearShifts[i];
        const float shiftSpeed = entry.ShiftAt * kShiftAtScale;
        // Standing still matches no gear, so the last one is kept.
        if (i == 0 && s > 0.0f && s < shiftSpeed)
            currentGear = entry.GearShiftNumber;
        if (s < shiftSpeed)
            break;
        currentGear = entry.GearShiftNumber + 1;
    }
}

}  // namespace game
