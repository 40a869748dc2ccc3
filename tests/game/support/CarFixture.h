// CarFixture: a clean world for the car tests: an in-memory settings store, default gravity, tweens
// installed, reset remote switches, and helpers that build a floating test car over a static ground.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "game/run/GameState.h"
#include "game/vehicle/carController.h"

namespace engine
{
class Text;
}

namespace game
{
class GameManager;
class UpgradeManager;
}  // namespace game

namespace cartest
{

// The controller with its contact callback reachable, so a test can hand it exact impulses.
class TestCar : public game::carController
{
public:
    using game::carController::OnCollisionEnter;
};

class CarFixture : public ::testing::Test
{
public:
    static constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step (s)
    static constexpr int kGroundLayer = 8;

    // n frames of one physics step each.
    static void Step(int n = 1);
    // A run controller that has applied `state` at its start (one frame is run).
    static game::GameManager* Manager(game::GameState state);
    static game::UpgradeManager* Upgrades(int carLevel);
    // A 100 kg box car without gravity or drag, level, facing +z, 0.5 m over the ground's top (so the probe
    // finds the ground and nothing touches). Kinematic cars stay where they are.
    static TestCar* Car(const engine::Vector3& position = {0.0f, 0.5f, 0.0f}, bool kinematic = false);
    // A static slab on kGroundLayer whose top is at y = 0.
    static engine::GameObject* Ground();
    // An air-time label handed to the car; it starts hidden, as in the HUD.
    static engine::Text* AirText(game::carController& car);

protected:
    void SetUp() override;
    void TearDown() override;

    engine::LogCapture log;  // every line of the test, kept off stderr
};

}  // namespace cartest
