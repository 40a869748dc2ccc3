// GetReference: a read-out of the car's speed and gear; nothing in the game reads it, it is there for
// debugging and for designers tuning the gear table.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/vehicle/GearShifts.h"

namespace engine
{
class RigidBody;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class GetReference : public engine::Component
{
public:
    engine::Ref<engine::RigidBody> rb;   // the car's body; the one on this object when not set
    float CurrentSpeedMps = 0.0f;        // body speed (m/s)
    float CurrentSpeedKmph = 0.0f;       // the same (km/h), per frame
    int32_t currentGear = 0;             // gear of the current speed; kept while standing still
    std::vector<GearShifts> gearShifts;  // gears in shifting order

    static void Reflect(engine::TypeBuilder<GetReference>& t);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

private:
    void UpdateGear();
};

}  // namespace game
