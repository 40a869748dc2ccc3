// GameManagerFixture: each run-loop test starts from an empty world, an in-memory settings store and
// cleared stand-ins, and builds only the objects it needs.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/RigidBody.h"

namespace engine
{
class CanvasGroup;
class Text;
}  // namespace engine

namespace game
{
class CarReference;
class CoinManager;
class GameManager;
class ProgressTracker;
class RubyManager;
class Slingshot;
class UpgradeManager;
}  // namespace game

namespace runtest
{

// The run controller with one object per group and per camera, the finish labels, the wallets, the
// upgrade manager, a car registry with a car body, the distance tracker and the slingshot. Built before
// the first frame; nothing has started yet.
struct RunScene
{
    game::GameManager* manager = nullptr;
    engine::GameObject* menu = nullptr;
    engine::GameObject* slingshotGroup = nullptr;
    engine::GameObject* driving = nullptr;
    engine::GameObject* finish = nullptr;
    engine::GameObject* menuCamera = nullptr;
    engine::GameObject* slingshotCamera = nullptr;
    engine::GameObject* drivingCamera = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* airText = nullptr;
    engine::Text* totalText = nullptr;
    engine::Text* rubiesText = nullptr;
    game::CoinManager* coins = nullptr;
    game::RubyManager* rubies = nullptr;
    game::UpgradeManager* upgrades = nullptr;
    game::CarReference* cars = nullptr;
    engine::RigidBody* car = nullptr;
    game::ProgressTracker* tracker = nullptr;
    game::Slingshot* slingshot = nullptr;
};

class GameManagerFixture : public ::testing::Test
{
protected:
    static RunScene BuildRun();
    // Gives the run controller a fade canvas, so the way back to the menu takes its 0.85 s.
    static engine::CanvasGroup* AddFade(RunScene& run);

    void SetUp() override;
    void TearDown() override;

    static void Frames(int count, float dt = 1.0f / 120.0f);
    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr);
    // A kinematic-ready box car body of 100 kg at the origin.
    static engine::RigidBody* MakeCarBody(const std::string& name = "Car");
};

}  // namespace runtest
