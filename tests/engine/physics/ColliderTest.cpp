/*
 * Checks which contact messages colliders send, to whom, in what order and at which step, and how
 * layers and shape changes affect contact. Scenes are built through the fixture's helpers, and
 * ContactLog components write to one shared journal that the tests compare as strings. Because the
 * journal is shared, it is cleared between phases so that a comparison sees just the latest
 * events. Creation order matters too, since expected messages list the older object's side first.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest
{
namespace
{

using namespace engine;

class ColliderTest : public PhysicsFixture
{
protected:
    // A floating ball with a ContactLog, inside a static trigger zone (also logged) after one step.
    void BallInZone()
    {
        zone = Zone("zone", Vector3::Zero(), Vector3(4.0f, 4.0f, 4.0f));
        zone->AddComponent<ContactLog>();
        ball = Sphere("ball", Vector3(0.0f, 0.0f, 0.0f), 0.5f, 1.0f);
        ball->GetComponent<RigidBody>()->SetUseGravity(false);
        ball->AddComponent<ContactLog>();
        Step();
        const std::vector<std::string> entered = {"zone.TriggerEnter(ball)", "ball.TriggerEnter(zone)"};
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(Journal(), entered);
        // Drops the enter messages so that the caller sees only what leaving the zone causes.
        ContactLog::Journal().clear();
    }
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(ColliderTest, TriggerExitsWhicheverWayTheBallLeavesTheZone)
{
    // An object that is destroyed or deactivated does not hear its own exit, so just the other
    // side reports. Disabling or destroying only a collider leaves its object alive, and both
    // sides report.
    struct Case
    {
        const char* name;
        std::function<void(GameObject& zone, GameObject& ball)> leave;
        bool needsStep;  // moves show after the next step; removals at once
        std::vector<std::string> expected;
    } cases[] = {
        {"transform teleport",
         [](GameObject&, GameObject& b) { b.GetTransform().SetPosition(Vector3(50, 0, 0)); },
         true,
         {"zone.TriggerExit(ball)", "ball.TriggerExit(zone)"}},
        {"body teleport",
         [](GameObject&, GameObject& b) { b.GetComponent<RigidBody>()->SetPosition(Vector3(0, 50, 0)); },
         true,
         {"zone.TriggerExit(ball)", "ball.TriggerExit(zone)"}},
        {"ball collider disabled",
         [](GameObject&, GameObject& b) { b.GetComponent<Collider>()->SetEnabled(false); },
         false,
         {"zone.TriggerExit(ball)", "ball.TriggerExit(zone)"}},
        {"ball destroyed",
         [](GameObject&, GameObject& b) { Object::Destroy(&b); },
         false,
         {"zone.TriggerExit(ball)"}},
        {"ball deactivated",
         [](GameObject&, GameObject& b) { b.SetActive(false); },
         false,
         {"zone.TriggerExit(ball)"}},
        {"zone destroyed",
         [](GameObject& z, GameObject&) { Object::Destroy(&z); },
         false,
         {"ball.TriggerExit(zone)"}},
        {"zone collider destroyed",
         [](GameObject& z, GameObject&) { Object::Destroy(z.GetComponent<Collider>()); },
         false,
         {"zone.TriggerExit(ball)", "ball.TriggerExit(zone)"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts from an empty scene, since a case may have destroyed the zone or the ball.
        // BallInZone then points both fields at new objects.
        Reset();
        BallInZone();
        c.leave(*zone, *ball);
        if (c.needsStep)
        {
            // A move alone sends nothing; the exit is found when the next step tests the overlap
            // again.
            EXPECT_TRUE(Journal().empty());
            Step();
        }
        EXPECT_EQ(Journal(), c.expected);
        ContactLog::Journal().clear();
        // Further steps would expose a pair that was reported as gone but is still tracked.
        Step(3);
        EXPECT_TRUE(Journal().empty()) << "no second exit, no re-entry";
    }
}

TEST_F(ColliderTest, TriggersReportEveryColliderOfABodyAndTellTheBodysObject)
{
    GameObject* zoneObject = Zone("zone", Vector3::Zero(), Vector3(4.0f, 4.0f, 4.0f));
    zoneObject->AddComponent<ContactLog>();
    GameObject* car = GameObject::Create("car");
    car->GetTransform().SetPosition(Vector3(-10.0f, 0.0f, 0.0f));
    car->AddComponent<ContactLog>();
    auto* body = car->AddComponent<RigidBody>();
    body->SetUseGravity(false);
    // A mass of 0 gives the sphere no body of its own, so its collider joins the car's body
    // through the parent.
    GameObject* front = Sphere("front", Vector3(-9.5f, 0.0f, 0.0f), 0.3f, 0.0f, &car->GetTransform());
    GameObject* rear = Sphere("rear", Vector3(-10.5f, 0.0f, 0.0f), 0.3f, 0.0f, &car->GetTransform());
    EXPECT_EQ(front->GetComponent<Collider>()->AttachedRigidbody(), body);
    EXPECT_EQ(rear->GetComponent<Collider>()->AttachedRigidbody(), body);
    // The rear sphere has to go from x = -10.5 to 2.3, which is 12.8 units, to clear the zone. The
    // spheres are 1 apart and the zone is 4 wide, so the rear enters before the front leaves.
    body->SetVelocity(Vector3(10.0f, 0.0f, 0.0f));
    Step(100);
    // Each collider pair once, in creation order of the colliders; the body's object hears its colliders.
    const std::vector<std::string> expected = {
        "zone.TriggerEnter(front)", "car.TriggerEnter(zone)",  "zone.TriggerEnter(rear)",
        "car.TriggerEnter(zone)",   "zone.TriggerExit(front)", "car.TriggerExit(zone)",
        "zone.TriggerExit(rear)",   "car.TriggerExit(zone)",
    };
    // The zone hears the names of the separate colliders, while the car hears of the zone once for
    // each of its spheres.
    EXPECT_EQ(Journal(), expected);
}

TEST_F(ColliderTest, KinematicTriggerMeetsADynamicBody)
{
    GameObject* walker = GameObject::Create("walker");
    walker->GetTransform().SetPosition(Vector3(-5.0f, 0.0f, 0.0f));
    walker->AddComponent<RigidBody>()->SetIsKinematic(true);
    auto* capsule = walker->AddComponent<CapsuleCollider>();
    capsule->SetIsTrigger(true);
    walker->AddComponent<ContactLog>();
    GameObject* car = Box("car", Vector3::Zero(), Vector3(2.0f, 1.0f, 4.0f), 1000.0f);
    car->GetComponent<RigidBody>()->SetUseGravity(false);
    for (int i = 0; i < 40; ++i)
    {
        // Forty moves of 0.25 carry the walker from x = -5 to 5, right through the car. The car
        // has no log, so only the walker's messages appear.
        walker->GetTransform().Translate(Vector3(0.25f, 0.0f, 0.0f), true);
        Step();
    }
    const std::vector<std::string> expected = {"walker.TriggerEnter(car)", "walker.TriggerExit(car)"};
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(car->GetTransform().Position(), Vector3::Zero()) << "a trigger does not push";
}

TEST_F(ColliderTest, CollisionEnterCarriesTheImpactAndStayAndExitFollow)
{
    GameObject* floor = Box("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));
    floor->AddComponent<ContactLog>();
    // The ball's lowest point is 0.1 above the floor's top at y = 0, so at speed 5 it lands within
    // the three steps.
    GameObject* ball = Sphere("ball", Vector3(0.0f, 0.6f, 0.0f), 0.5f, 2.0f);
    auto* body = ball->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetVelocity(Vector3(0.0f, -5.0f, 0.0f));
    auto* log = ball->AddComponent<ContactLog>();
    Step(3);

    const std::vector<std::string> first = Journal();
    // Only the first four messages are fixed; how many stays follow depends on when the ball
    // lands.
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first[0], "floor.CollisionEnter(ball)");  // the floor was made first
    EXPECT_EQ(first[1], "ball.CollisionEnter(floor)");
    EXPECT_EQ(first[2], "floor.CollisionStay(ball)");
    EXPECT_EQ(first[3], "ball.CollisionStay(floor)");

    // Refers to the entry stored in the log, so it is read before the next Step adds more.
    const Collision& hit = log->collisions.front();
    EXPECT_EQ(hit.gameObject, floor);
    // The floor has no body, so the ball's record holds null here, while the floor's record names
    // the ball's body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.layer, 0);
    EXPECT_NEAR(hit.relativeVelocity.y, 5.0f, 1e-4f);  // floor's velocity minus the ball's
    // Stopping mass 2 at speed 5 takes an impulse of 10, so the accepted range is 8 to 11.
    EXPECT_GT(hit.impulse.y, 0.8f * 2.0f * 5.0f) << "the enter step holds most of the stop";
    EXPECT_LT(hit.impulse.y, 1.1f * 2.0f * 5.0f);
    ASSERT_GE(hit.ContactCount(), 1);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_EQ(hit.GetContact(0).thisCollider, ball->GetComponent<Collider>());
    const Collision& seenByFloor = floor->GetComponent<ContactLog>()->collisions.front();
    // Both sides describe the same contact, so impulse and normal are mirrored.
    EXPECT_NEAR(seenByFloor.impulse.y, -hit.impulse.y, 1e-5f);
    EXPECT_NEAR(seenByFloor.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(seenByFloor.rigidbody, body);

    ContactLog::Journal().clear();
    body->SetPosition(Vector3(0.0f, 5.0f, 0.0f));
    Step();
    const std::vector<std::string> exits = {"floor.CollisionExit(ball)", "ball.CollisionExit(floor)"};
    EXPECT_EQ(Journal(), exits);
    // After separation there are no touching points left to report.
    EXPECT_TRUE(log->collisions.back().contacts.empty());
}

TEST_F(ColliderTest, IgnoredLayerPairsPassThroughEachOther)
{
    // The run without ignoring is the control: it proves that the spheres really would collide.
    for (bool ignored : {false, true})
    {
        SCOPED_TRACE(ignored);
        Reset();
        GameObject* a = Sphere("a", Vector3(-2.0f, 0.0f, 0.0f), 0.5f, 1.0f);
        GameObject* b = Sphere("b", Vector3(2.0f, 0.0f, 0.0f), 0.5f, 1.0f);
        a->SetLayer(8);
        b->SetLayer(9);
        // Set as (9, 8) and read as (8, 9), because the pair has no order.
        Physics::IgnoreLayerCollision(9, 8, ignored);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(8, 9), ignored);
        for (GameObject* o : {a, b})
        {
            o->GetComponent<RigidBody>()->SetUseGravity(false);
            o->AddComponent<ContactLog>();
        }
        a->GetComponent<RigidBody>()->SetVelocity(Vector3(5.0f, 0.0f, 0.0f));
        b->GetComponent<RigidBody>()->SetVelocity(Vector3(-5.0f, 0.0f, 0.0f));
        Step(60);
        // Sphere a starts at x = -2 and reaches positive x only by passing through b; a collision
        // keeps it on its own side.
        EXPECT_EQ(a->GetTransform().Position().x > 0.0f, ignored);
        EXPECT_EQ(Journal().empty(), ignored);
    }
}

TEST_F(ColliderTest, LayerChangedAtRunTimeLeavesTheMatrixPair)
{
    Physics::IgnoreLayerCollision(3, 4);
    GameObject* floor = Box("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));
    floor->SetLayer(3);
    GameObject* crate = Box("crate", Vector3(0.0f, 0.5f, 0.0f), Vector3::One(), 1.0f);
    Step(20);
    // Confirms that the crate rests on the floor first, so the later fall can only come from the
    // layer change.
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
    // Changed while the two are touching, so the existing contact has to be dropped as well as new
    // ones prevented.
    crate->SetLayer(4);
    Step(20);
    EXPECT_LT(crate->GetTransform().Position().y, 0.0f) << "fell through the floor it no longer meets";
}

TEST_F(ColliderTest, GeometryAndTriggerFlagChangeAtRunTime)
{
    GameObject* wall = Box("wall", Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    auto* box = wall->GetComponent<BoxCollider>();
    EXPECT_EQ(box->GetBounds().Size(), Vector3(1.0f, 1.0f, 1.0f));
    box->SetSize(Vector3(2.0f, 4.0f, 2.0f));
    wall->GetTransform().SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));
    Step();
    // Size and scale multiply per axis: (2, 4, 2) times (2, 1, 1) gives (4, 4, 2).
    EXPECT_EQ(box->GetBounds().Size(), Vector3(4.0f, 4.0f, 2.0f));
    // At y = 1.9 the ray passes above the original box, whose top was at 0.5, and hits only the
    // enlarged one, whose top is at 2.
    EXPECT_TRUE(Physics::Raycast(Vector3(0.0f, 1.9f, -5.0f), Vector3::Forward()));
    box->SetIsTrigger(true);
    // No step runs in between, so the trigger flag must reach queries at once.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 1.9f, -5.0f), Vector3::Forward(), Physics::kInfinity,
                                  Physics::kAllLayers, QueryTriggerInteraction::Ignore));
}

}  // namespace
}  // namespace physicstest
