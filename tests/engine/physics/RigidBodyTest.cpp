/*
 * Drives RigidBody through real world steps and compares the resulting motion with values worked
 * out by hand. Each test builds bodies with the fixture's helpers, sets velocities, forces or
 * modes, steps the world, then reads the body or its transform back. The expected numbers rest on
 * the default step of 0.02 s unless a test passes its own length. Tests that loop over modes call
 * Reset at the top of each round, so that one round's bodies do not meet the next one's. Contact
 * order is read from the journal that ContactLog components fill, and refused or tolerated calls
 * from a LogCapture.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/base/LogCapture.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest
{
namespace
{

using namespace engine;

class RigidBodyTest : public PhysicsFixture
{
protected:
    // A 2 kg ball of radius 0.5 m (moments 0.2 kg m^2) floating free: no gravity, no drag.
    RigidBody* FreeBall(const Vector3& position = Vector3::Zero())
    {
        // A solid ball has moments of 2/5 m r^2, here 0.4 * 2 * 0.25 = 0.2 on each axis, which is
        // the divisor the torque tests use.
        RigidBody* body = Sphere("ball", position, 0.5f, 2.0f)->GetComponent<RigidBody>();
        body->SetUseGravity(false);
        // Any angular drag would shrink the spin during the step and break the exact spins
        // expected below; the drag test sets its own value afterwards.
        body->SetAngularDrag(0.0f);
        return body;
    }
};

// Compares each axis on its own, so a failure names the axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(RigidBodyTest, OneStepOfEachForceModeChangesVelocityByTheTable)
{
    const float dt = 0.02f;
    const Vector3 force(10.0f, 0.0f, 0.0f);  // on 2 kg
    const Vector3 torque(0.0f, 0.0f, 1.0f);  // on 0.2 kg m^2
    // With dt = 0.02 the rows come to 0.1 m/s and 0.1 rad/s for Force, 0.2 and 0.02 for
    // Acceleration, 5 and 5 for Impulse, 10 and 1 for VelocityChange. No two rows share both
    // numbers, so mixing up two modes shows.
    struct Case
    {
        ForceMode mode;
        float linear;   // expected speed along x after one step
        float angular;  // expected spin about z
    } cases[] = {
        {ForceMode::Force, 10.0f * dt / 2.0f, 1.0f * dt / 0.2f},
        {ForceMode::Acceleration, 10.0f * dt, 1.0f * dt},
        {ForceMode::Impulse, 10.0f / 2.0f, 1.0f / 0.2f},
        {ForceMode::VelocityChange, 10.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A fresh world for each mode; the previous ball would otherwise sit at the origin, where
        // the next one is placed.
        Reset();
        RigidBody* body = FreeBall();
        // Checked first because the angular column divides by this 0.2; a wrong tensor would
        // otherwise look like a wrong force mode.
        ExpectNear(body->InertiaTensor(), Vector3(0.2f, 0.2f, 0.2f), 1e-5f);
        body->AddForce(force * 0.5f, c.mode);  // two halves sum into the one step
        body->AddForce(force * 0.5f, c.mode);
        body->AddTorque(torque, c.mode);
        Step(1, dt);
        // The tolerance is relative above 1 and absolute below it: 1e-4 for the 10 m/s row, 1e-5
        // for the 0.1 m/s row.
        ExpectNear(body->Velocity(), Vector3(c.linear, 0.0f, 0.0f), 1e-5f * std::max(1.0f, c.linear));
        ExpectNear(body->AngularVelocity(), Vector3(0.0f, 0.0f, c.angular),
                   1e-5f * std::max(1.0f, c.angular));
        // Used up by that step: the next one changes nothing.
        Step(1, dt);
        // Without drag or gravity the speed must simply stay. A force that was not cleared would
        // be applied again, for example taking the Force row from 0.1 to 0.2 m/s.
        ExpectNear(body->Velocity(), Vector3(c.linear, 0.0f, 0.0f), 1e-5f * std::max(1.0f, c.linear));
    }
}

TEST_F(RigidBodyTest, ForceAtAPositionAddsTheLeverTorqueInTheSameMode)
{
    // The point lies 1 m above the centre, so the push of 2 has an arm of (0, 1, 0). As an impulse
    // the lever's -2 is divided by the moment 0.2 and gives -10 rad/s; as a velocity change it is
    // taken as the spin itself, -2 rad/s.
    struct Case
    {
        ForceMode mode;
        float spin;  // about z, from (0, 1, 0) x (2, 0, 0) = (0, 0, -2)
    } cases[] = {{ForceMode::Impulse, -2.0f / 0.2f}, {ForceMode::VelocityChange, -2.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Reset();
        RigidBody* body = FreeBall(Vector3(3.0f, 0.0f, 0.0f));
        body->AddForceAtPosition(Vector3(2.0f, 0.0f, 0.0f), Vector3(3.0f, 1.0f, 0.0f), c.mode);
        Step();
        EXPECT_NEAR(body->AngularVelocity().z, c.spin, 1e-4f);
        EXPECT_NEAR(body->AngularVelocity().x, 0.0f, 1e-6f);
    }
}

TEST_F(RigidBodyTest, RelativeForcesUseTheBodysAxes)
{
    RigidBody* body = FreeBall();
    // No step runs between this turn and the pushes, so they must be turned by the rotation just
    // written to the transform. With the old rotation both results would point along z.
    body->GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // forward is now +x
    body->AddRelativeForce(Vector3::Forward(), ForceMode::VelocityChange);
    body->AddRelativeTorque(Vector3::Forward(), ForceMode::VelocityChange);
    Step();
    ExpectNear(body->Velocity(), Vector3(1.0f, 0.0f, 0.0f), 1e-5f);
    ExpectNear(body->AngularVelocity(), Vector3(1.0f, 0.0f, 0.0f), 1e-5f);
}

TEST_F(RigidBodyTest, DragDividesVelocityByOnePlusDragTimesStepEachStep)
{
    RigidBody* body = FreeBall();
    body->SetDrag(0.5f);
    body->SetAngularDrag(2.0f);
    body->SetVelocity(Vector3(10.0f, 0.0f, 0.0f));
    body->SetAngularVelocity(Vector3(0.0f, 3.0f, 0.0f));
    // Kept in double so that the reference gathers far less rounding over 50 divisions than the
    // body's floats do. The speed falls from 10 to about 7.33 and the spin from 3 to about 0.878.
    double speed = 10.0, spin = 3.0;
    // The step length changes half way, as slow motion does.
    for (float dt : {0.02f, 0.005f})
        for (int i = 0; i < 25; ++i)
        {
            // The length is passed in each time, because the divisor depends on it: for the spin
            // it is 1.04 at 0.02 s but 1.01 at 0.005 s. A factor worked out once for the first
            // length would fail in the second half.
            Step(1, dt);
            speed /= 1.0 + 0.5 * dt;
            spin /= 1.0 + 2.0 * dt;
        }
    EXPECT_NEAR(body->Velocity().x, speed, speed * 1e-4);
    EXPECT_NEAR(body->AngularVelocity().y, spin, spin * 1e-4);
}

TEST_F(RigidBodyTest, CentreOfMassChangeKeepsThePoseAndThePointVelocities)
{
    GameObject* car = Box("car", Vector3(5.0f, 2.0f, -3.0f), Vector3(2.0f, 1.0f, 4.0f), 1000.0f);
    car->GetTransform().SetRotation(Quaternion::Euler(10.0f, 30.0f, 0.0f));
    auto* body = car->GetComponent<RigidBody>();
    body->SetUseGravity(false);
    body->SetAngularDrag(0.0f);
    body->SetVelocity(Vector3(1.0f, 0.0f, 2.0f));
    body->SetAngularVelocity(Vector3(0.0f, 1.5f, 0.0f));
    Step();
    // A uniform box balances at its middle, so the change below starts from a known zero offset.
    ExpectNear(body->CenterOfMass(), Vector3::Zero(), 1e-5f);

    const Vector3 position = car->GetTransform().Position();
    const Quaternion rotation = car->GetTransform().Rotation();
    const Vector3 nose = car->GetTransform().TransformPoint(Vector3(0.0f, 0.0f, 2.0f));
    // A point moves with the centre's velocity plus spin x arm. When the centre shifts, its own
    // velocity therefore has to change by spin x shift, or this point would change speed. For an
    // unrotated car, spin (0, 1.5, 0) and shift (0, -0.4, 1) give a change of (1.5, 0, 0).
    const Vector3 noseVelocity = body->GetPointVelocity(nose);
    body->SetCenterOfMass(Vector3(0.0f, -0.4f, 1.0f));

    // Compared without a tolerance: an error made by setting the centre would add up in the loop
    // below, which sets it 20 more times.
    EXPECT_EQ(car->GetTransform().Position(), position);
    EXPECT_EQ(car->GetTransform().Rotation(), rotation);
    ExpectNear(body->WorldCenterOfMass(), car->GetTransform().TransformPoint(Vector3(0.0f, -0.4f, 1.0f)),
               1e-4f);
    ExpectNear(body->GetPointVelocity(nose), noseVelocity, 1e-4f);

    // Set every step, switching between two values: neither the pose nor the motion of any point jumps.
    for (int i = 0; i < 20; ++i)
    {
        // A corner of the 2 x 1 x 4 box, far from both centres, where an error in the spin term
        // shows most.
        const Vector3 tip = car->GetTransform().TransformPoint(Vector3(1.0f, 0.5f, 2.0f));
        const Vector3 tipVelocity = body->GetPointVelocity(tip);
        const Vector3 at = car->GetTransform().Position();
        // The centre stands at z = 1 before the loop and i = 0 picks z = -1, so each pass really
        // moves it by 2 m.
        body->SetCenterOfMass(i % 2 ? Vector3(0.0f, -0.4f, 1.0f) : Vector3(0.0f, -0.4f, -1.0f));
        EXPECT_EQ(car->GetTransform().Position(), at);
        ExpectNear(body->GetPointVelocity(tip), tipVelocity, 1e-3f);
        // The step is short because the check extends the tip's path in a straight line. At 1.5
        // rad/s and an arm of about 3 m the curve departs from it by a few micrometres in 1 ms,
        // but by more than a millimetre in 0.02 s, which would exceed the tolerance.
        Step(1, 0.001f);
        ExpectNear(car->GetTransform().TransformPoint(Vector3(1.0f, 0.5f, 2.0f)), tip + tipVelocity * 0.001f,
                   1e-4f);
    }
}

TEST_F(RigidBodyTest, KinematicSwitchInsideAContactCallbackHoldsTheBodyWithoutComplaint)
{
    Box("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));
    // The floor's top is at y = 0 and the crate is 1 m high, so it falls 1.5 m. That takes about
    // 0.55 s under ordinary gravity, well inside the 100 steps allowed below.
    GameObject* crate = Box("crate", Vector3(0.0f, 2.0f, 0.0f), Vector3::One(), 5.0f);
    auto* body = crate->GetComponent<RigidBody>();
    auto* log = crate->AddComponent<ContactLog>();
    // Runs while the world is raising its contact events, so the switch and both velocity writes
    // reach the body in the middle of a step's work.
    log->onCollisionEnter = [body](const Collision&)
    {
        body->SetIsKinematic(true);
        body->SetVelocity(Vector3(0.0f, 3.0f, 0.0f));  // kept, silently
        body->SetAngularVelocity(Vector3(1.0f, 0.0f, 0.0f));
    };
    LogCapture capture;
    float heldAt = 0.0f;
    for (int i = 0; i < 100 && !body->IsKinematic(); ++i)
        Step();
    // Stops the test here if the crate never landed, since the rest depends on the callback having
    // run.
    ASSERT_TRUE(body->IsKinematic());
    heldAt = crate->GetTransform().Position().y;
    EXPECT_LT(heldAt, 1.0f);
    Step(50);
    // Fifty steps are one second; if the stored 3 m/s moved the kinematic crate, it would have
    // risen 3 m.
    EXPECT_FLOAT_EQ(crate->GetTransform().Position().y, heldAt);
    EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0u);
    // A kinematic body does not touch static geometry: the contact ended after the switch.
    const std::vector<std::string> expected = {"crate.CollisionEnter(floor)", "crate.CollisionExit(floor)"};
    EXPECT_EQ(Journal(), expected);

    // Dynamic again, it starts with the velocity written while kinematic.
    log->onCollisionEnter = nullptr;
    // The callback is gone by now. Otherwise the landing below would raise another enter and make
    // the crate kinematic again.
    body->SetIsKinematic(false);
    EXPECT_FLOAT_EQ(body->Velocity().y, 3.0f);
    // The crate first rises about 0.46 m from its 3 m/s, then drops and settles within these four
    // seconds. Whichever face it lands on, a unit cube rests with its centre at 0.5.
    Step(200);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(body->Velocity().Magnitude(), 0.0f, 0.05f);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes)
{
    GameObject* pusher = Box("pusher", Vector3(-2.0f, 0.5f, 0.0f), Vector3::One(), 50.0f);
    pusher->GetComponent<RigidBody>()->SetIsKinematic(true);
    GameObject* crate = Box("crate", Vector3(0.0f, 0.5f, 0.0f), Vector3::One(), 1.0f);
    crate->GetComponent<RigidBody>()->SetUseGravity(false);
    for (int i = 0; i < 50; ++i)
    {
        // Fifty moves of 0.04 m take the pusher from x = -2 to 0. Its front face starts 1 m from
        // the crate, meets it about half way through and ends at 0.5, so the crate's centre has to
        // be pushed to at least 1.
        pusher->GetTransform().Translate(Vector3(0.04f, 0.0f, 0.0f), true);  // 2 m/s
        Step();
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 0.0f, 1e-4f);  // exactly where code put it
    EXPECT_GT(crate->GetTransform().Position().x, 1.0f);
    EXPECT_GT(crate->GetComponent<RigidBody>()->Velocity().x, 1.0f);
}

TEST_F(RigidBodyTest, TeleportsByTransformOrBodyKeepVelocityAndStick)
{
    RigidBody* body = FreeBall();
    body->SetVelocity(Vector3(0.0f, 0.0f, 1.0f));
    Step();
    body->GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    Step();
    // One step at 1 m/s adds 0.02 to the z just written. A result of 0.04 would mean that the z
    // reached before the teleport had survived it.
    ExpectNear(body->Position(), Vector3(10.0f, 0.0f, 0.02f), 1e-5f);
    body->SetPosition(Vector3(-10.0f, 0.0f, 0.0f));
    body->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // Read before any step: the body's setters must show on the transform at once.
    ExpectNear(body->GetTransform().Position(), Vector3(-10.0f, 0.0f, 0.0f), 1e-6f);
    Step();
    ExpectNear(body->Position(), Vector3(-10.0f, 0.0f, 0.02f), 1e-5f);
    EXPECT_EQ(body->Rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f));
}

TEST_F(RigidBodyTest, GravityIsPerBodyAndFollowsTheWorldSetting)
{
    RigidBody* falling = Sphere("falling", Vector3(0.0f, 0.0f, 0.0f), 0.5f, 1.0f)->GetComponent<RigidBody>();
    RigidBody* floating =
        Sphere("floating", Vector3(5.0f, 0.0f, 0.0f), 0.5f, 3.0f)->GetComponent<RigidBody>();
    floating->SetUseGravity(false);
    // Changed after both bodies exist, so the falling one must follow the new setting. Ten steps
    // are 0.2 s and give -6 m/s.
    Physics::SetGravity(Vector3(0.0f, -30.0f, 0.0f));
    Step(10);
    EXPECT_NEAR(falling->Velocity().y, -30.0f * 0.2f, 1e-4f);
    EXPECT_EQ(floating->Velocity(), Vector3::Zero());
}

TEST_F(RigidBodyTest, ABodyAtRestFallsAsleepAndKeepsItsContactQuietly)
{
    Box("floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));
    // Starts 2 cm above its resting height, so there is a real landing before the rest.
    GameObject* crate = Box("crate", Vector3(0.0f, 0.52f, 0.0f), Vector3::One(), 5.0f);
    auto* body = crate->GetComponent<RigidBody>();
    crate->AddComponent<ContactLog>();
    Step(200);  // four seconds: at rest for more than two
    ASSERT_TRUE(body->IsSleeping());
    // Drops the enter and the stays of the landing, so the next check sees only what the sleeping
    // steps raise.
    ContactLog::Journal().clear();
    Step(10);
    EXPECT_TRUE(Journal().empty()) << "no stays while asleep, and no exit";
    body->WakeUp();
    Step();
    // A lone stay, with no enter before it, shows that the contact was kept through the sleep and
    // not made anew.
    EXPECT_EQ(Journal(), std::vector<std::string>{"crate.CollisionStay(floor)"});
    body->AddForce(Vector3(0.0f, 10.0f, 0.0f), ForceMode::VelocityChange);  // wakes it and throws it up
    Step(5);
    // Only the last entry is checked, because a stay may still be raised before the crate clears
    // the floor. At 10 m/s it rises about 0.2 m a step.
    EXPECT_EQ(Journal().back(), "crate.CollisionExit(floor)");
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RigidBodyTest, ContinuousDetectionStopsAFastBallAtAThinWall)
{
    struct Case
    {
        CollisionDetectionMode mode;
        bool stopped;
    } cases[] = {{CollisionDetectionMode::Discrete, false},
                 {CollisionDetectionMode::Continuous, true},
                 {CollisionDetectionMode::ContinuousDynamic, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Reset();
        Box("wall", Vector3(0.0f, 0.0f, 5.0f), Vector3(10.0f, 10.0f, 0.1f));
        RigidBody* bullet = FreeBall();
        bullet->GetComponent<SphereCollider>()->SetRadius(0.05f);
        bullet->SetCollisionDetectionMode(c.mode);
        // From z = 0 the first step lands at 6, while the wall fills 4.95 to 5.05. The ball
        // overlaps it at neither end, so the discrete mode passes through and the other two have
        // to look along the path.
        bullet->SetVelocity(Vector3(0.0f, 0.0f, 300.0f));  // 6 m a step
        Step(5);
        EXPECT_EQ(bullet->Position().z < 5.0f, c.stopped) << bullet->Position().z;
    }
}

// A fast body sliding over a ground mesh is already touching it when a step starts: the motion sweep
// must not stop it there, or a continuously detected car freezes on the road.
TEST_F(RigidBodyTest, ContinuousDetectionLetsABodySlideOverTheGroundItRestsOn)
{
    for (CollisionDetectionMode mode :
         {CollisionDetectionMode::Continuous, CollisionDetectionMode::ContinuousDynamic})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        Reset();
        // 40 cells of 2 m from z = -10 reach to z = 70, so the sled cannot run off the mesh.
        MeshObject("ground", Grid(40, 2.0f, IndexFormat::UInt16), Vector3(-40.0f, 0.0f, -10.0f));
        RigidBody* sled = Box("sled", Vector3(0.0f, 0.2f, 0.0f), Vector3(1.0f, 0.4f, 2.0f), 50.0f)
                              ->GetComponent<RigidBody>();
        // The sled is 0.4 m high, so this puts its centre of mass just 1 cm above the ground.
        sled->SetCenterOfMass(Vector3(0.0f, -0.19f, 0.0f));  // a low centre of mass sits on the ground
        sled->SetCollisionDetectionMode(mode);
        Step(5);                                        // settle
        sled->SetVelocity(Vector3(0.0f, 0.0f, 30.0f));  // 0.6 m a step, past the sweep threshold
        Step(10);
        // Half of the 6 m that ten steps would cover without friction; a sled stopped by the sweep
        // would stay near 0.
        EXPECT_GT(sled->Position().z, 3.0f);
    }
}

TEST_F(RigidBodyTest, BadValuesAreRefusedWithAnError)
{
    RigidBody* body = FreeBall();
    LogCapture capture;
    body->SetMass(0.0f);
    body->SetMass(-1.0f);
    body->SetDrag(-0.1f);
    body->AddForce(Vector3(NAN, 0.0f, 0.0f));
    // One error for each of the four refused calls above, so a call that logs twice or not at all
    // fails here.
    EXPECT_EQ(capture.Count(LogLevel::Error), 4u);
    EXPECT_FLOAT_EQ(body->Mass(), 2.0f);
    EXPECT_FLOAT_EQ(body->Drag(), 0.0f);
    Step();
    // A NaN force let through would reach the velocity in this step, and NaN equals nothing, so
    // the comparison would fail.
    EXPECT_EQ(body->Velocity(), Vector3::Zero());
}

}  // namespace
}  // namespace physicstest
