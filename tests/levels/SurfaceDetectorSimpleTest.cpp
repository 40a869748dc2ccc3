/*
 * Checks how a car picks up the surface values of trigger zones and falls back to its defaults.
 * Each zone is a trigger box with a SurfaceZone beside it, and the car is teleported between them
 * with one physics step per move. The detector follows a single current zone, the last one
 * entered, rather than every zone that overlaps the car. The last test leaves play mode and adds a
 * zone through the editor host instead.
 */
#include "levels/SurfaceDetectorSimple.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/editor/EditorHost.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "levels/LevelsTypes.h"
#include "levels/SurfaceZone.h"

namespace levels::RoadBuilder
{
namespace
{

using engine::Vector3;

class SurfaceDetectorSimpleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::SetPlaying(true);
        engine::GameObject* object = engine::GameObject::Create("Car");
        object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 1, 1));
        object->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
        car = object->AddComponent<SurfaceDetectorSimple>();
        // No zone here uses type 7, so reading it back means the defaults were restored.
        car->defaultSurfaceType = 7;
    }
    void TearDown() override { engine::Runtime::Shutdown(); }

    static SurfaceZone* Zone(const Vector3& centre, float size, int type, float speed)
    {
        engine::GameObject* object = engine::GameObject::Create("Zone");
        object->GetTransform().SetPosition(centre);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(Vector3(size, 4, size));
        box->SetIsTrigger(true);
        auto* zone = object->AddComponent<SurfaceZone>();
        zone->surfaceType = type;
        zone->speedMultiplier = speed;
        zone->leaveTrails = true;
        zone->trailColor = engine::Color(0.1f, 0.2f, 0.3f, 1);
        return zone;
    }

    // Setting the position alone reports nothing; the physics step finds the new overlaps and
    // raises enter and exit. The car jumps, so zones between two positions are not touched.
    void MoveCarTo(const Vector3& position)
    {
        car->GetTransform().SetPosition(position);
        engine::PhysicsWorld::Instance().Simulate(0.02f);
    }

    SurfaceDetectorSimple* car = nullptr;
};

TEST_F(SurfaceDetectorSimpleTest, TheLastZoneEnteredHoldsUntilItIsLeft)
{
    Zone({0, 0, 0}, 20, 1, 0.5f);   // A: -10..10
    Zone({15, 0, 0}, 20, 2, 1.5f);  // B: 5..25
    MoveCarTo({-5, 0, 0});          // in A
    EXPECT_EQ(car->currentSurfaceType, 1);
    EXPECT_TRUE(car->shouldLeaveTrails);
    // The car is 1 wide, so it spans 7.5 to 8.5 here, inside both boxes.
    MoveCarTo({8, 0, 0});  // in A and B
    EXPECT_EQ(car->currentSurfaceType, 2);
    MoveCarTo({20, 0, 0});  // left A: B's values stay
    EXPECT_EQ(car->currentSurfaceType, 2);
    EXPECT_EQ(car->currentSpeedMultiplier, 1.5f);
    // Leaving both clears the current zone, so the next moves start from the defaults.
    MoveCarTo({40, 0, 0});  // out of both
    MoveCarTo({-5, 0, 0});
    MoveCarTo({8, 0, 0});
    // A was entered before B and raises no new enter event, so nothing puts its values back.
    MoveCarTo({-5, 0, 0});  // left B while A is still around: the defaults
    EXPECT_EQ(car->currentSurfaceType, 7);
    EXPECT_EQ(car->currentSpeedMultiplier, 1.0f);
    EXPECT_FALSE(car->shouldLeaveTrails);
    EXPECT_FALSE(car->currentZone);
    EXPECT_EQ(car->currentTrailColor, engine::Color(0.1f, 0.2f, 0.3f, 1));  // the trail colour survives
}

// The box stays in place around the car in both rounds, since just the SurfaceZone is destroyed or
// disabled.
TEST_F(SurfaceDetectorSimpleTest, AZoneThatGoesAwayAroundTheCarIsLeft)
{
    for (bool destroy : {true, false})
    {
        SurfaceZone* zone = Zone({0, 0, 0}, 20, 3, 0.5f);
        // Taken now because the zone pointer must not be used once the component is destroyed.
        engine::GameObject* box = &zone->GetGameObject();
        MoveCarTo({0, 0, 0});
        ASSERT_EQ(car->currentSurfaceType, 3);
        if (destroy)
            engine::Object::Destroy(zone);
        else
            zone->SetEnabled(false);
        engine::Runtime::RunFrames(1);
        EXPECT_EQ(car->currentSurfaceType, 7) << destroy;
        EXPECT_FALSE(car->shouldLeaveTrails) << destroy;
        engine::Object::Destroy(box);
        // Moves the car out, so that the next round's zone at the origin is entered afresh.
        MoveCarTo({100, 0, 0});
    }
}

TEST_F(SurfaceDetectorSimpleTest, AZoneAddedInTheEditorMakesItsBoxATrigger)
{
    // Shutdown ends the play session that SetUp began, so car must not be used from here on.
    engine::Runtime::Shutdown();
    engine::Runtime::SetPlaying(false);
    RegisterLevelsTypes();
    engine::GameObject* object = engine::GameObject::Create("Mud");
    engine::EditorHost host;
    auto* zone = host.AddComponent<SurfaceZone>(*object);
    ASSERT_NE(zone, nullptr);
    // The object was created without a collider; adding the zone through the host brings one
    // along.
    ASSERT_NE(object->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_TRUE(object->GetComponent<engine::BoxCollider>()->IsTrigger());
    EXPECT_EQ(zone->trailColor, engine::Color(0.5f, 0.3f, 0.1f, 1));
}

}  // namespace
}  // namespace levels::RoadBuilder
