/*
 * Builds a complete run scene in code and isolates each test that uses it. SetUp and TearDown
 * reset the runtime, the input and the settings store around a test, and SetUp also clears static
 * counters. BuildRun creates the wallets, the car, the groups, the cameras and the labels, hands
 * them to one run controller and returns the pointers in a RunScene. It runs no frame, so a test
 * can still change fields or call AddFade before Frames starts the scene.
 */
#include "tests/game/support/GameManagerFixture.h"

#include "engine/base/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/currency/CoinManager.h"
#include "game/currency/RubyManager.h"
#include "game/missions/MissionSystem.h"
#include "game/remotes/GasAb.h"
#include "game/run/GameManager.h"
#include "game/run/ProgressTracker.h"
#include "game/run/Slingshot.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/vehicle/CarReference.h"
#include "sdk/analytics/game/CommonEvents.h"
#include "tests/game/support/MissionTally.h"

namespace runtest
{

void GameManagerFixture::SetUp()
{
    engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    engine::Runtime::Shutdown();
    engine::Input::Reset();
    // A static value that survives Runtime::Shutdown, so it has to be cleared by hand.
    game::GasAb::GasCount = 0;
    metatest::MissionTally::Start();
    tarvel::CommonEvents::Reset();
}

void GameManagerFixture::TearDown()
{
    // The runtime is shut down while the in-memory store is still installed, so objects going away
    // can still use it.
    engine::Runtime::Shutdown();
    engine::Input::Reset();
    engine::SettingsStore::Install(nullptr);
}

void GameManagerFixture::Frames(int count, float dt)
{
    engine::Runtime::RunFrames(count, dt);
}

engine::GameObject* GameManagerFixture::Make(const std::string& name, engine::GameObject* parent)
{
    // Without a parent the object is created with a null transform parent, at the top of the
    // scene.
    return engine::GameObject::Create(name, parent ? &parent->GetTransform() : nullptr);
}

engine::RigidBody* GameManagerFixture::MakeCarBody(const std::string& name)
{
    engine::GameObject* car = Make(name);
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->SetSize(engine::Vector3(2.0f, 1.0f, 4.0f));
    auto* body = car->AddComponent<engine::RigidBody>();
    body->SetMass(100.0f);
    return body;
}

RunScene GameManagerFixture::BuildRun()
{
    RunScene run;
    run.coins = Make("Coins")->AddComponent<game::CoinManager>();
    run.rubies = Make("Rubies")->AddComponent<game::RubyManager>();
    run.upgrades = Make("Upgrades")->AddComponent<game::UpgradeManager>();
    run.cars = Make("Cars")->AddComponent<game::CarReference>();
    run.car = MakeCarBody();
    // The registry takes the car's game object, while RunScene keeps its rigid body, which is what
    // tests push and measure.
    run.cars->SetCar(&run.car->GetGameObject());
    run.tracker = Make("Tracker")->AddComponent<game::ProgressTracker>();
    run.slingshot = Make("Slingshot")->AddComponent<game::Slingshot>();

    // The groups, the cameras and the run controller share this root; the wallets, the car, the
    // tracker and the slingshot stay outside it, so switching a group off does not touch them.
    engine::GameObject* root = Make("Run");
    run.menu = Make("Menu", root);
    run.slingshotGroup = Make("SlingshotUI", root);
    run.driving = Make("DrivingUI", root);
    run.finish = Make("FinishUI", root);
    run.menuCamera = Make("MenuCamera", root);
    run.slingshotCamera = Make("SlingshotCamera", root);
    run.drivingCamera = Make("DrivingCamera", root);
    // The finish labels named Coins and Rubies share their names with the wallet objects above, so
    // use the RunScene pointers to reach them and not a search by name.
    run.coinsText = Make("Coins", run.finish)->AddComponent<engine::Text>();
    run.airText = Make("Air", run.finish)->AddComponent<engine::Text>();
    run.totalText = Make("Total", run.finish)->AddComponent<engine::Text>();
    run.rubiesText = Make("Rubies", run.finish)->AddComponent<engine::Text>();

    // The controller is added after the objects it refers to, and its fields are filled before the
    // first frame, so its start sees the full set.
    auto* manager = root->AddComponent<game::GameManager>();
    manager->menuObjects = {run.menu};
    manager->slingshotObjects = {run.slingshotGroup};
    manager->drivingObjects = {run.driving};
    manager->finishObjects = {run.finish};
    manager->menuCamera = run.menuCamera;
    manager->slingshotCamera = run.slingshotCamera;
    manager->drivingCamera = run.drivingCamera;
    manager->slingshot = run.slingshot;
    manager->finishCoinsText = run.coinsText;
    manager->finishAirBonusText = run.airText;
    manager->finishTotalText = run.totalText;
    manager->finishRubiesText = run.rubiesText;
    run.manager = manager;
    return run;
}

engine::CanvasGroup* GameManagerFixture::AddFade(RunScene& run)
{
    auto* fade = Make("Fade")->AddComponent<engine::CanvasGroup>();
    fade->GetGameObject().SetActive(false);
    // Needs a RunScene from BuildRun, because run.manager is null in a default one.
    run.manager->transitionCanvasGroup = fade;
    return fade;
}

}  // namespace runtest
