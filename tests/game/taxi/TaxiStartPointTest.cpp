// Taxi rides: recognising the car, the ride's order, the reward and its pop, and the reset at Menu and
// Finish.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/FxTypes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneTypes.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/currency/CoinManager.h"
#include "game/run/GameManager.h"
#include "game/taxi/RideRewardText.h"
#include "game/taxi/TaxiEndPoint.h"
#include "game/taxi/TaxiSeat.h"
#include "game/taxi/TaxiStartPoint.h"
#include "game/taxi/TaxiUIManager.h"
#include "game/vehicle/CarReference.h"
#include "tests/game/support/GameManagerFixture.h"
#include "tests/support/TestPaths.h"

namespace runtest
{
namespace
{

using game::TaxiEndPoint;
using game::TaxiStartPoint;

// The using-declaration makes the inherited trigger handler public, so a test can report a contact
// itself, without moving the car or stepping physics.
class TouchableStart : public TaxiStartPoint
{
public:
    using TaxiStartPoint::OnTriggerEnter;
};
class TouchableEnd : public TaxiEndPoint
{
public:
    using TaxiEndPoint::OnTriggerEnter;
};

// Each test gets a running scene with one complete ride: a start point linked to an end point, a
// seat in the car and the reward label. Tests then drive the ride by calling the trigger handlers
// with the car's collider.
class TaxiStartPointTest : public GameManagerFixture
{
protected:
    RunScene run;
    TouchableStart* start = nullptr;
    TouchableEnd* end = nullptr;
    game::TaxiSeat* seat = nullptr;
    engine::Collider* carCollider = nullptr;
    game::RideRewardText* pop = nullptr;
    engine::Text* popLabel = nullptr;

    void SetUp() override
    {
        GameManagerFixture::SetUp();
        engine::TweenManager::Install();
        run = BuildRun();
        engine::GameObject& car = run.car->GetGameObject();
        carCollider = car.GetComponent<engine::Collider>();
        // The car from the run scene may already have a collider. One is added just when it has
        // none, so the later contacts always have something to pass.
        if (!carCollider)
            carCollider = car.AddComponent<engine::BoxCollider>();
        // The seat is a child of the car, so a seated passenger shares the car's lifetime. The
        // test that destroys the car depends on this.
        seat = engine::GameObject::Create("TaxiSeat", &car.GetTransform())->AddComponent<game::TaxiSeat>();
        seat->PassagerScale = 0.5f;

        engine::GameObject* endObject = Make("End");
        // The point is built inactive and switched on once its collider, component and visual are
        // in place, so that activation meets a complete object. The start point below is built the
        // same way.
        endObject->SetActive(false);
        endObject->GetTransform().SetPosition(engine::Vector3(0.0f, 0.0f, 200.0f));
        endObject->AddComponent<engine::BoxCollider>();
        end = endObject->AddComponent<TouchableEnd>();
        end->endVisual = Make("EndVisual");
        endObject->SetActive(true);

        engine::GameObject* startObject = Make("Start");
        startObject->SetActive(false);
        startObject->GetTransform().SetPosition(engine::Vector3(3.0f, 0.0f, 50.0f));
        startObject->AddComponent<engine::BoxCollider>();
        start = startObject->AddComponent<TouchableStart>();
        // The start point keeps a pointer to its end point, which is why the end is built first.
        start->endPoint = end;
        start->startVisual = Make("StartVisual");
        start->gpsTrackObject = Make("Route");
        start->passengerTemplate = PassengerTemplate();
        startObject->SetActive(true);

        engine::GameObject* ui = Make("TaxiUI");
        engine::GameObject* popObject = Make("RidePop", ui);
        popObject->AddComponent<engine::CanvasGroup>();
        popLabel = MakeLabelOn(*popObject);
        pop = popObject->AddComponent<game::RideRewardText>();
        pop->rewardText = popLabel;
        ui->AddComponent<game::TaxiUIManager>()->rideRewardText = pop;
        Frames(1);
    }

    // Loads the real passenger template from the source tree. The scene and effect types are
    // registered and the content root is set before the load, which depends on both.
    static std::shared_ptr<engine::ObjectTemplate> PassengerTemplate()
    {
        engine::RegisterSceneTypes();
        engine::RegisterFxTypes();
        engine::AssetStore::SetContentRoot(testsupport::SourceDir() / "content");
        return engine::AssetStore::LoadTemplate("templates/Passenger");
    }

    static engine::Text* MakeLabelOn(engine::GameObject& object)
    {
        return object.AddComponent<engine::Text>();
    }

    void TearDown() override
    {
        // The time scale is global and one test sets it to 0. Restoring it here also covers a test
        // that stops early at a failed assertion.
        engine::Time::SetTimeScale(1.0f);
        GameManagerFixture::TearDown();
        engine::TweenManager::Reset();
    }
};

TEST_F(TaxiStartPointTest, RecognisesTheRegisteredCarOrElseThePlayerTag)
{
    engine::GameObject* stranger = Make("Stranger");
    auto* strangerCollider = stranger->AddComponent<engine::BoxCollider>();
    // The wheel has its own collider below the car in the hierarchy, so recognising it takes a
    // look at the parents and not just at the collider's own object.
    engine::GameObject* wheel = engine::GameObject::Create("Wheel", &run.car->GetTransform());
    auto* wheelCollider = wheel->AddComponent<engine::BoxCollider>();
    EXPECT_TRUE(TaxiStartPoint::IsCarCollider(carCollider));
    EXPECT_TRUE(TaxiStartPoint::IsCarCollider(wheelCollider));
    EXPECT_FALSE(TaxiStartPoint::IsCarCollider(strangerCollider));
    EXPECT_FALSE(TaxiStartPoint::IsCarCollider(nullptr));

    stranger->SetTag("Player");
    EXPECT_FALSE(TaxiStartPoint::IsCarCollider(strangerCollider));  // a registered car wins over tags
    // This removes the object that holds the car registration, not the car. The frame lets the
    // destruction finish; from then on the tag decides, so the tagged stranger passes and the
    // untagged wheel no longer does.
    engine::Object::Destroy(&run.cars->GetGameObject());
    Frames(1);
    EXPECT_TRUE(TaxiStartPoint::IsCarCollider(strangerCollider));
    EXPECT_FALSE(TaxiStartPoint::IsCarCollider(wheelCollider));
}

// Walks one ride in order: a drop-off with nobody aboard, the pick-up, the drop-off twice, then
// another pick-up attempt.
TEST_F(TaxiStartPointTest, DropOffBeforePickUpIsIgnoredThenARidePays250Once)
{
    // The balance is read first, so the reward is checked as a difference and the test does not
    // depend on the starting coins.
    const int coins = run.coins->Coins();
    end->OnTriggerEnter(*carCollider);
    EXPECT_EQ(run.coins->Coins(), coins);
    EXPECT_FALSE(end->IsActive());

    start->OnTriggerEnter(*carCollider);
    ASSERT_TRUE(start->PassengerInCar());
    // At pick-up the passenger is re-parented to the seat and takes the seat's PassagerScale on
    // all three axes, here 0.5. The end point opens and the start visual goes away.
    EXPECT_EQ(&start->Passenger()->GetTransform().Parent()->GetGameObject(), &seat->GetGameObject());
    EXPECT_EQ(start->Passenger()->GetTransform().LocalScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(end->IsActive());
    EXPECT_FALSE(start->startVisual->ActiveSelf());
    EXPECT_TRUE(start->gpsTrackObject->ActiveSelf());

    end->OnTriggerEnter(*carCollider);
    // The second contact finds the ride already completed and must pay nothing: the total is coins
    // + 250, not coins + 500.
    end->OnTriggerEnter(*carCollider);
    EXPECT_EQ(run.coins->Coins(), coins + 250);  // plain, no income multiplier
    EXPECT_TRUE(start->RideCompleted());
    EXPECT_FALSE(end->IsActive());
    EXPECT_EQ(start->Passenger()->GetTransform().Position(), end->GetTransform().Position());
    EXPECT_EQ(popLabel->GetText(), "+250");
    EXPECT_TRUE(pop->GetGameObject().ActiveSelf());

    // The completed flag blocks a new pick-up until the ride state is reset.
    start->OnTriggerEnter(*carCollider);  // one ride per start point per run
    EXPECT_FALSE(start->PassengerInCar());
}

TEST_F(TaxiStartPointTest, APassengerDestroyedWithItsCarIsSpawnedAgain)
{
    ASSERT_NE(start->passengerTemplate, nullptr);
    start->OnTriggerEnter(*carCollider);
    ASSERT_TRUE(start->PassengerInCar());
    // The passenger sits under the seat, and the seat under the car, so all three are destroyed
    // together. Passenger() must then give null and not a pointer to a dead object.
    engine::Object::Destroy(&run.car->GetGameObject());
    Frames(1);
    EXPECT_EQ(start->Passenger(), nullptr);
    // With no passenger left, the reset makes a new one from the template and places it at the
    // start point.
    start->ResetRideState();
    ASSERT_NE(start->Passenger(), nullptr);
    EXPECT_EQ(start->Passenger()->GetTransform().Position(), start->GetTransform().Position());
}

TEST_F(TaxiStartPointTest, AnotherEndPointCannotCompleteTheRide)
{
    engine::GameObject* otherObject = Make("OtherEnd");
    // This end point is never assigned to the start point. CompleteRide has to compare its
    // argument with the ride's own end and leave the ride running when they differ.
    auto* other = otherObject->AddComponent<TouchableEnd>();
    start->OnTriggerEnter(*carCollider);
    start->CompleteRide(*other);
    EXPECT_TRUE(start->PassengerInCar());
    EXPECT_FALSE(start->RideCompleted());
}

TEST_F(TaxiStartPointTest, MenuAndFinishEntryPutThePassengerBackWithTheRideOpen)
{
    // The second pass also shows that a reset start point accepts a new ride, since the same start
    // is used again.
    for (game::GameState state : {game::GameState::Finish, game::GameState::Menu})
    {
        // Going back to Driving makes the later SetState a real change of state, and it is the
        // state in which the pick-up takes place.
        run.manager->SetState(game::GameState::Driving);
        start->OnTriggerEnter(*carCollider);
        ASSERT_TRUE(start->PassengerInCar());
        run.manager->SetState(state);
        EXPECT_FALSE(start->PassengerInCar()) << static_cast<int>(state);
        EXPECT_FALSE(start->RideCompleted());
        EXPECT_FALSE(end->IsActive());
        EXPECT_EQ(start->Passenger()->GetTransform().Position(), start->GetTransform().Position());
        EXPECT_TRUE(start->startVisual->ActiveSelf());
    }
}

TEST_F(TaxiStartPointTest, RewardPopFadesInHoldsAndHidesOnUnscaledTime)
{
    // Game time stands still for the whole test, so any progress of the pop has to come from
    // unscaled time.
    engine::Time::SetTimeScale(0.0f);
    pop->ShowReward(1500);
    EXPECT_EQ(popLabel->GetText(), "+1500");
    Frames(60);  // 0.5 s: shown, past the pop
    EXPECT_TRUE(pop->GetGameObject().ActiveSelf());
    EXPECT_NEAR(pop->GetComponent<engine::CanvasGroup>()->alpha, 1.0f, 1e-4f);
    // A frame is 1/120 s, so 60 + 140 frames make about 1.67 s, just past the 1.57 s total.
    Frames(140);  // 0.2 + 0.2 + 0.12 + 0.8 + 0.25 = 1.57 s in all
    EXPECT_FALSE(pop->GetGameObject().ActiveSelf());
    // The hidden pop is left at scale 0.75, not at full size.
    EXPECT_EQ(pop->GetTransform().LocalScale(), engine::Vector3(0.75f, 0.75f, 0.75f));
}

}  // namespace
}  // namespace runtest
