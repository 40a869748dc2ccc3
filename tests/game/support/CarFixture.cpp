/*
 * Gives each car test the same starting world and builds the objects it drives in. SetUp swaps in
 * an in-memory settings store, empties the runtime and resets static state that would otherwise
 * leak from one test to the next; TearDown empties the world again and takes the store away. Car,
 * Ground, Upgrades and AirText only create objects, so a test has to call Step before frames run
 * on them, while Manager runs one frame itself.
 */
#include "tests/game/support/CarFixture.h"

#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionSystem.h"
#include "game/remotes/NoProgAB.h"
#include "game/remotes/RandomTimeAB.h"
#include "game/remotes/RewardMinusAB.h"
#include "game/remotes/TargetCarSpeed.h"
#include "game/run/GameManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "tests/game/support/MissionTally.h"

namespace cartest
{

using namespace engine;

void CarFixture::SetUp()
{
    // The store goes in first, so that later steps which touch settings find the in-memory one.
    SettingsStore::Install(SettingsStore::OpenInMemory());
    Runtime::Shutdown();
    Physics::SetGravity(Vector3(0.0f, -9.81f, 0.0f));
    TweenManager::Reset();
    TweenManager::Install();
    // A fixed seed makes random draws repeat from run to run.
    Random::InitState(1234);
    metatest::MissionTally::Start();
    game::TargetCarSpeed::Speed = 65;
    game::NoProgAB::NoProg = false;
    game::RewardMinusAB::RewardMinus = false;
    game::RandomTimeAB::RandomTime = false;
}

void CarFixture::TearDown()
{
    // The world goes before the store, so objects that are shut down can still reach their
    // settings.
    Runtime::Shutdown();
    TweenManager::Reset();
    SettingsStore::Install(nullptr);
}

void CarFixture::Step(int n)
{
    for (int i = 0; i < n; ++i)
        Runtime::Frame(kStep);
}

game::GameManager* CarFixture::Manager(game::GameState state)
{
    auto* manager = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    // The state has to be set before the frame below, since the manager applies it at its start.
    // That frame has length 0, so no game time passes.
    manager->currentState = state;
    Runtime::Frame(0.0f);  // runs its start, which applies the state
    return manager;
}

game::UpgradeManager* CarFixture::Upgrades(int carLevel)
{
    auto* upgrades = GameObject::Create("UpgradeManager")->AddComponent<game::UpgradeManager>();
    upgrades->SetCarLevel(carLevel);
    return upgrades;
}

TestCar* CarFixture::Car(const Vector3& position, bool kinematic)
{
    GameObject* object = GameObject::Create("Car");
    object->GetTransform().SetPosition(position);
    // The box is 0.5 high, so at the default height of 0.5 its underside is 0.25 above the ground.
    object->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.5f, 2.0f));
    auto* body = object->AddComponent<RigidBody>();
    body->SetMass(100.0f);
    body->SetUseGravity(false);
    body->SetAngularDrag(0.0f);
    body->SetIsKinematic(kinematic);
    auto* car = object->AddComponent<TestCar>();
    // Layer fields are bit masks: 1 << 8 is 256, which selects layer 8 alone, the one Ground()
    // uses.
    car->groundLayer = 1 << kGroundLayer;
    car->airLevelingLayers = 1 << kGroundLayer;
    return car;
}

GameObject* CarFixture::Ground()
{
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(kGroundLayer);
    // The slab is 1 thick, so its centre at -0.5 puts the top at -0.5 + 0.5 = 0.
    ground->GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(400.0f, 1.0f, 400.0f));
    return ground;
}

Text* CarFixture::AirText(game::carController& car)
{
    GameObject* object = GameObject::Create("AirTimeText");
    auto* text = object->AddComponent<Text>();
    object->SetActive(false);
    car.AirTimeText = text;
    return text;
}

}  // namespace cartest
