// GroundCar: builds a test car the way a template load does, with its wheel rig and fields in place before
// the controller is created, so the controller's set-up sees them.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{

class GroundCar
{
public:
    static constexpr float kWheelDrop = 0.2f;  // wheel below its mount (m)

    // Mounts in the car's axes; each carries a wheel kWheelDrop below it, and the wheel its mesh.
    std::vector<engine::Vector3> mounts;
    engine::Vector3 position{0.0f, 0.5f, 0.0f};                    // (m)
    engine::Quaternion rotation = engine::Quaternion::Identity();  // the car's pose
    engine::Vector3 scale = engine::Vector3::One();                // the car's local scale
    engine::Vector3 airCentre{0.0f, 0.4f, 0.3f};                   // local position of its CenterOfMass (m)
    bool customGravity = false;                                    // adds a GravityCustom of `gravity`
    float gravity = -30.0f;                                        // (m/s^2)
    std::function<void(TestCar&)> configure;                       // runs before the controller is created

    // A 100 kg box car (1 x 0.5 x 2 m) without world gravity, on layer 0, probing CarFixture::kGroundLayer.
    TestCar* Build() const;
};

}  // namespace cartest
