/*
 * Checks that the simulation repeats itself bit for bit, that one Simulate call advances exactly
 * the given time, and that the frame loop runs physics callbacks before the step. RunScene builds
 * a busy scene and folds body states and journal lines into one hash, so two runs compare as two
 * numbers. Both runs need an empty world and an empty journal, which Reset provides.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cstring>

#include "engine/core/Time.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest
{
namespace
{

using namespace engine;

class PhysicsWorldTest : public PhysicsFixture
{
};

uint64_t Mix(uint64_t hash, float value)
{
    uint32_t bits;
    // Copying the bits leaves no tolerance: even 0.0 and -0.0 give different hashes.
    std::memcpy(&bits, &value, sizeof bits);
    return (hash ^ bits) * 1099511628211ull;  // FNV-1a over the exact bits
}

// A pile of crates on a mesh, a hinged flap, a zone and forces: the state hash after a run.
uint64_t RunScene()
{
    // Ten cells of 2 m make 20 m, so the offset of -10 centres the ground on the origin. The tilt
    // below keeps the pile moving.
    GameObject* ground = PhysicsFixture::MeshObject(
        "ground", PhysicsFixture::Grid(10, 2.0f, IndexFormat::UInt16), Vector3(-10.0f, 0.0f, -10.0f));
    ground->GetTransform().RotateAround(Vector3::Zero(), Vector3::Forward(), 5.0f);
    PhysicsFixture::Zone("zone", Vector3(2.0f, 1.0f, 0.0f), Vector3(3.0f, 2.0f, 3.0f))
        ->AddComponent<ContactLog>();
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 12; ++i)
    {
        const float fi = static_cast<float>(i);
        GameObject* crate =
            i % 3 == 0 ? PhysicsFixture::Sphere("ball", Vector3(fi * 0.3f - 2.0f, 1.0f + fi, 0.1f * fi), 0.4f,
                                                1.0f + fi)
                       : PhysicsFixture::Box("crate", Vector3(fi * 0.3f - 2.0f, 1.0f + fi, 0.1f * fi),
                                             Vector3(0.8f, 0.6f, 1.0f), 1.0f + fi);
        crate->GetTransform().SetRotation(Quaternion::Euler(fi * 13.0f, fi * 29.0f, fi * 7.0f));
        bodies.push_back(crate->GetComponent<RigidBody>());
    }
    GameObject* flap =
        PhysicsFixture::Box("flap", Vector3(0.0f, 6.0f, 3.0f), Vector3(2.0f, 0.1f, 1.0f), 2.0f);
    auto* hinge = flap->AddComponent<HingeJoint>();
    // The flap is 2 m wide, so -1 puts the hinge on its edge.
    hinge->anchor = Vector3(-1.0f, 0.0f, 0.0f);
    hinge->axis = Vector3::Forward();
    bodies.push_back(flap->GetComponent<RigidBody>());

    for (int step = 0; step < 240; ++step)
    {
        // There are 13 bodies, twelve in the pile and the flap, and the force goes to them in
        // turn. Changing the pile's count means changing the 13.
        bodies[static_cast<size_t>(step % 13)]->AddForceAtPosition(Vector3(3.0f, 20.0f, -1.0f),
                                                                   Vector3(0, 2, 0));
        bodies[5]->SetCenterOfMass(Vector3(0.0f, step % 2 ? -0.2f : 0.1f, 0.0f));
        // 120 steps of 0.02 and 120 of 0.01 cover 3.6 seconds.
        PhysicsWorld::Instance().Simulate(step < 120 ? 0.02f : 0.01f);  // slow motion half way
    }
    uint64_t hash = 14695981039346656037ull;
    // Bodies are taken in creation order and no address enters the hash, so memory layout can't
    // change the result.
    for (RigidBody* body : bodies)
    {
        const Vector3 p = body->Position();
        const Quaternion q = body->Rotation();
        const Vector3 v = body->Velocity();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z})
            hash = Mix(hash, f);
    }
    for (const std::string& line : ContactLog::Journal())
        for (char ch : line)
            hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    return hash;
}

TEST_F(PhysicsWorldTest, TwoIdenticalRunsEndInTheSameState)
{
    const uint64_t first = RunScene();
    EXPECT_FALSE(Journal().empty()) << "the scene should touch the zone";
    // Without this the second run would start among the first run's objects, with its lines still
    // in the journal.
    Reset();
    const uint64_t second = RunScene();
    EXPECT_EQ(first, second);
}

TEST_F(PhysicsWorldTest, EachSimulateIsExactlyOneStepOfItsLength)
{
    for (float dt : {0.02f, 1.0f / 60.0f, 0.004f, 0.1f})
    {
        SCOPED_TRACE(dt);
        Reset();
        auto* body = Sphere("ball", Vector3::Zero(), 0.5f, 1.0f)->GetComponent<RigidBody>();
        body->SetVelocity(Vector3(3.0f, 0.0f, 0.0f));
        PhysicsWorld::Instance().Simulate(dt);
        // Bullet's semi-implicit Euler: velocity first, then position with the new velocity.
        EXPECT_NEAR(body->Position().x, 3.0f * dt, 1e-6f);
        // For a step of 0.1 the velocity is -0.981 and the height -0.0981. Splitting the step into
        // smaller ones would give a smaller drop, so the height check reveals it.
        EXPECT_NEAR(body->Velocity().y, -9.81f * dt, 1e-5f);
        EXPECT_NEAR(body->Position().y, -9.81f * dt * dt, 1e-6f);
    }
}

// Holds its body up with a force added in every physics step.
class Hover : public Component
{
protected:
    void OnPhysicsStep() override
    {
        auto* body = GetComponent<RigidBody>();
        // Cancels the gravity that Reset sets: 9.81 * 3 = 29.43 N for the drone. The object must
        // have a RigidBody.
        body->AddForce(Vector3::Up() * (9.81f * body->Mass()));
        ++steps;
    }

public:
    int steps = 0;
};

TEST_F(PhysicsWorldTest, TheFrameLoopStepsTheWorldAfterThePhysicsCallbacks)
{
    GameObject* drone = Sphere("drone", Vector3(0.0f, 10.0f, 0.0f), 0.5f, 3.0f);
    auto* hover = drone->AddComponent<Hover>();
    GameObject* rock = Sphere("rock", Vector3(5.0f, 10.0f, 0.0f), 0.5f, 3.0f);
    // Frames and physics steps differ: 60 frames give 50 steps of 0.02 s. If the force came after
    // the step, the drone would gain 0.196 m/s in the first step and drift about 0.2 m, far beyond
    // the tolerance.
    Runtime::RunFrames(60, 1.0f / 60.0f);  // one second
    EXPECT_EQ(hover->steps, 50);
    EXPECT_NEAR(drone->GetTransform().Position().y, 10.0f, 1e-3f);
    EXPECT_NEAR(rock->GetComponent<RigidBody>()->Velocity().y, -9.81f, 1e-3f);
}

}  // namespace
}  // namespace physicstest
