/*
 * Exercises the particle system through the real frame loop: a test builds a system on a fresh
 * game object, steps the runtime by whole frames and then reads counts, particles and playback
 * state. Runtime and random generator are global, so the fixture shuts the one down and seeds the
 * other before the body runs. Systems start emitting without a call to Play, once frames run.
 * Particles are inspected by copying them into a caller's buffer and, in one test, changed by
 * writing that buffer back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

namespace
{

// A step of 1/120 s makes frame counts easy to read as time: 120 frames are one second, 12 are a
// tenth.
constexpr float kFrame = 1.0f / 120.0f;

class ParticleSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Shutting down first keeps objects left by an earlier test from being stepped along with
        // this test's own.
        Runtime::Shutdown();
        // Sphere emission is random, so a fixed seed gives the test the same particles on every
        // run.
        Random::InitState(7);
    }
    void TearDown() override { Runtime::Shutdown(); }

    // A one-shot burst of `count` particles at time 0, nothing emitted over time.
    static ParticleSystem* MakeBurst(const char* name, int count, Transform* parent = nullptr)
    {
        GameObject* object = GameObject::Create(name, parent);
        auto* system = object->AddComponent<ParticleSystem>();
        system->looping = false;
        system->duration = 1.0f;
        // With no emission over time the burst is the only source, so tests can expect exact
        // counts.
        system->rateOverTime = 0;
        system->bursts = {{0.0f, count}};
        // Longer than the one-second cycle, so particles outlive the emission unless a test
        // shortens this.
        system->startLifetime = 2.0f;
        system->shape.type = ParticleShape::Type::Sphere;
        return system;
    }
};

// GetParticles returns how many entries it filled, and SetParticles replaces the live set with the
// first entries of the buffer.
TEST_F(ParticleSystemTest, LiveParticlesRoundTripAndALifetimeOfZeroKillsOne)
{
    ParticleSystem* system = MakeBurst("Coins", 20);
    system->maxParticles = 50;
    Runtime::RunFrames(1, kFrame);
    ASSERT_EQ(system->ParticleCount(), 20);

    std::vector<Particle> buffer(5);  // a short buffer gets only what fits
    EXPECT_EQ(system->GetParticles(buffer), 5);
    // Sized to the cap of 50, the buffer can take whatever is alive; here only 20 entries are
    // filled.
    buffer.resize(static_cast<size_t>(system->maxParticles));
    ASSERT_EQ(system->GetParticles(buffer), 20);
    for (int i = 0; i < 20; ++i)
    {
        Particle& p = buffer[static_cast<size_t>(i)];
        p.position = {static_cast<float>(i), 1, 2};
        p.rotation = {10, 20, 30};
        p.startSize = 0.5f;
        p.velocity = Vector3::Zero();
        p.angularVelocity = {0, 90, 0};
        // Particle 3 gets no time left and is dropped by SetParticles itself, before another frame
        // runs. The long lifetime keeps the rest alive through the simulation below.
        p.remainingLifetime = i == 3 ? 0.0f : 999.0f;
    }
    system->SetParticles(buffer, 20);
    EXPECT_EQ(system->ParticleCount(), 19);

    std::vector<Particle> read(50);
    ASSERT_EQ(system->GetParticles(read), 19);
    // Entry 2 lies before the removed one and keeps its index, while old entry 4 moves down to
    // index 3, hence x = 4.
    EXPECT_EQ(read[2].position, Vector3(2, 1, 2));
    EXPECT_EQ(read[3].position, Vector3(4, 1, 2));  // the killed particle is gone, the order kept
    EXPECT_FLOAT_EQ(read[3].remainingLifetime, 999.0f);
    EXPECT_EQ(read[3].rotation, Vector3(10, 20, 30));
    EXPECT_FLOAT_EQ(read[3].startSize, 0.5f);

    // Written particles are simulated from what was written: no velocity, spinning about Y.
    system->Simulate(0.5f);
    // Half a second at 90 degrees per second adds 45 to the written 20, giving 65 about Y, and
    // takes 999 down to 998.5.
    ASSERT_EQ(system->GetParticles(read), 19);
    EXPECT_EQ(read[0].position, Vector3(0, 1, 2));
    EXPECT_EQ(read[0].rotation, Vector3(10, 65, 30));
    EXPECT_FLOAT_EQ(read[0].remainingLifetime, 998.5f);

    // The buffer still carries the zero lifetime at index 3, so 20 usable entries again leave 19
    // alive.
    buffer.resize(20);
    system->SetParticles(buffer, 100);  // never more than the buffer holds
    EXPECT_EQ(system->ParticleCount(), 19);
}

// The first argument of Stop says whether children are included, the second whether live particles
// are removed as well.
TEST_F(ParticleSystemTest, PlayIsIdempotentAndStopReachesChildrenWithOrWithoutClearing)
{
    ParticleSystem* parent = MakeBurst("Burst", 10);
    ParticleSystem* child = MakeBurst("Sparks", 4, &parent->GetTransform());
    // Twelve frames are 0.1 s of a one-second loop, so a second burst could come only from an
    // unwanted restart.
    parent->looping = child->looping = true;
    Runtime::RunFrames(12, kFrame);
    ASSERT_TRUE(parent->IsPlaying());
    ASSERT_EQ(parent->ParticleCount(), 10);
    const float time = parent->PlaybackTime();
    parent->Play();  // called every step by game code: no restart, no second burst
    Runtime::RunFrames(1, kFrame);
    EXPECT_GT(parent->PlaybackTime(), time);
    EXPECT_EQ(parent->ParticleCount(), 10);

    parent->Stop(true, ParticleSystem::StopBehavior::StopEmitting);
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(child->ParticleCount(), 4);  // the live particles go on
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(parent->ParticleCount(), 10);

    // Play reaches the child too: it was stopped above and must be playing again for the check
    // after the next Stop to hold.
    parent->Play();
    parent->Stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent->ParticleCount(), 0);
    EXPECT_TRUE(child->IsPlaying());  // without children only the system itself stops
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->ParticleCount(), 0);

    // Play alone emits nothing visible yet; the burst at time 0 appears once a frame has run.
    parent->Play();
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(parent->ParticleCount(), 10);  // a new cycle bursts again
    // Clear removes the particles but leaves the playing state alone, unlike Stop with clearing.
    parent->Clear();
    EXPECT_EQ(parent->ParticleCount(), 0);
    EXPECT_TRUE(parent->IsPlaying());
}

TEST_F(ParticleSystemTest, EmissionFollowsRateBurstsCapAndTheEndOfAOneShotCycle)
{
    struct Case
    {
        const char* name;
        float rate;
        int burst;
        int maxParticles;
        int frames;
        int expected;
    };
    // At 30 per second, 120 frames give 30. Sixty frames give 15 plus the burst of 5, so 20. The
    // last case would reach 80 but stops at its cap of 12.
    const Case cases[] = {
        {"rate over one second", 30, 0, 1000, 120, 30},
        {"burst plus rate", 30, 5, 1000, 60, 20},
        {"capped by maxParticles", 30, 50, 12, 120, 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* system = GameObject::Create(c.name)->AddComponent<ParticleSystem>();
        system->rateOverTime = c.rate;
        system->bursts = {{0.0f, c.burst}};
        system->maxParticles = c.maxParticles;
        // Far longer than the longest run of one second, so no particle dies and the count equals
        // what was emitted.
        system->startLifetime = 10;
        Runtime::RunFrames(c.frames, kFrame);
        // Summed float steps can put the last emission on either side of the final frame, so one
        // particle of difference is allowed.
        EXPECT_NEAR(system->ParticleCount(), c.expected, 1);
    }

    ParticleSystem* once = MakeBurst("Once", 3);
    // A lifetime of 1.5 s is 180 frames: after 121 frames the particles are still there, and after
    // 121 + 61 = 182 they are gone.
    once->startLifetime = 1.5f;
    Runtime::RunFrames(121, kFrame);  // past the one-second cycle: no longer emitting, still alive
    EXPECT_FALSE(once->IsEmitting());
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_EQ(once->ParticleCount(), 3);
    Runtime::RunFrames(61, kFrame);  // the particles die, and with them the playing state
    EXPECT_EQ(once->ParticleCount(), 0);
    EXPECT_FALSE(once->IsPlaying());
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesMoveWithTheSystem)
{
    for (auto space : {ParticleSystem::SimulationSpace::Local, ParticleSystem::SimulationSpace::World})
    {
        ParticleSystem* system = MakeBurst("Space", 1);
        // A point shape and zero speed leave the particle at the emission point, so a change can
        // come only from the simulation space.
        system->shape.type = ParticleShape::Type::Point;
        system->startSpeed = 0;
        system->simulationSpace = space;
        // Placed before the first frame, because that frame emits the particle and fixes its world
        // position.
        system->GetTransform().SetPosition({5, 0, 0});
        Runtime::RunFrames(1, kFrame);
        system->GetTransform().SetPosition({5, 3, 0});
        Runtime::RunFrames(1, kFrame);

        std::vector<Particle> buffer(1);
        ASSERT_EQ(system->GetParticles(buffer), 1);
        // Particle positions are in the simulation space. World values compare directly; local
        // ones must go through the transform, which turns the local origin into (5, 3, 0).
        if (space == ParticleSystem::SimulationSpace::World)
            EXPECT_EQ(buffer[0].position, Vector3(5, 0, 0));  // left where it was emitted
        else
            EXPECT_EQ(system->GetTransform().TransformPoint(buffer[0].position), Vector3(5, 3, 0));
        Object::Destroy(&system->GetGameObject());
    }
}

TEST_F(ParticleSystemTest, ASeedRepeatsTheSameParticles)
{
    // Restarts both runtime and generator, so two runs share no state except the seed. Gravity
    // makes the velocity depend on the frame steps as well as on the random start.
    auto run = []
    {
        Runtime::Shutdown();
        Random::InitState(42);
        ParticleSystem* system = MakeBurst("Seeded", 8);
        system->gravityModifier = 1;
        Runtime::RunFrames(30, kFrame);
        std::vector<Particle> buffer(8);
        system->GetParticles(buffer);
        return buffer;
    };
    const std::vector<Particle> a = run();
    const std::vector<Particle> b = run();
    for (size_t i = 0; i < a.size(); ++i)
    {
        // Compared exactly, without tolerance: the same seed and steps must repeat the same
        // floats.
        EXPECT_EQ(a[i].position.x, b[i].position.x);
        EXPECT_EQ(a[i].velocity.y, b[i].velocity.y);
    }
}

}  // namespace
