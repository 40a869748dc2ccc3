// The coin flight: timing of the last arrival, completion exactly once whatever goes away, the counter
// punch, and the same screen path for local- and world-space bursts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "engine/camera/Camera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/CoinFlyToCounter.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

// Rebuilds the camera, counter and flight on each SetUp call. The tests with a case loop call
// SetUp and TearDown by hand on top of the calls gtest makes, so the first round sets up twice in
// a row and the last tears down twice: whatever is added here must stand being repeated.
class CoinFlyToCounterTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        engine::GameObject* cam = Make("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        counter = Make("Counter")->AddComponent<engine::RectTransform>();
        flight = Make("Flight")->AddComponent<game::CoinFlyToCounter>();
        flight->coinCounterTarget = counter;
    }
    // A still burst of `count` coins in front of the camera.
    engine::ParticleSystem* Burst(int count, engine::ParticleSystem::SimulationSpace space =
                                                 engine::ParticleSystem::SimulationSpace::World)
    {
        auto* ps = Make("Burst")->AddComponent<engine::ParticleSystem>();
        // With no emission over time, the coins are just the ones written by SetParticles, which
        // keeps ParticleCount comparable with `count`.
        ps->rateOverTime = 0.0f;
        ps->simulationSpace = space;
        std::vector<engine::Particle> coins(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            // A row along x, 0.1 apart at depth 5: twenty coins span x = 0 to 1.9, so no two start
            // at the same point.
            coins[static_cast<size_t>(i)].position = {0.1f * static_cast<float>(i), 0.0f, 5.0f};
            // The longest run here is 336 frames, 2.8 s at 120 frames a second, so a coin that
            // disappears was removed by the flight and did not die of age.
            coins[static_cast<size_t>(i)].remainingLifetime = 10.0f;
        }
        ps->SetParticles(coins);
        return ps;
    }

    engine::Camera* camera = nullptr;
    engine::RectTransform* counter = nullptr;
    game::CoinFlyToCounter* flight = nullptr;
};

TEST_F(CoinFlyToCounterTest, TheLastOfTwentyCoinsLandsBeforeTheCompletion)
{
    auto* burst = Burst(20);
    int done = 0;
    flight->PlayFromParticles(burst, [&] { ++done; });
    // No frame has run yet: the flight must count as animating from the call itself, not from its
    // first update.
    EXPECT_TRUE(flight->IsAnimating());
    // The last coin lands 0.15 + 19 x 0.04 + 0.15 + 0.7 = 1.76 s after the call.
    Frames(205);  // 1.71 s
    EXPECT_EQ(done, 0);
    EXPECT_EQ(burst->ParticleCount(), 20);  // held alive by the take-over (lifetime was 10 s)
    // Brackets the landing from both sides: 1.76 s falls between frames 211 and 212, frame 205 is
    // still before it and frame 215 (1.79 s) just after it. Changing any delay of the flight moves
    // this window.
    Frames(10);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(flight->IsAnimating());
    EXPECT_EQ(burst->ParticleCount(), 0);
    Frames(60);
    EXPECT_EQ(done, 1);
}

// Cuts the flight short in four ways and expects the callback by an exact frame, then not a second
// time. A caller that waits for the callback would otherwise hang or be served twice.
TEST_F(CoinFlyToCounterTest, CompletesOnceWhateverGoesAway)
{
    struct Case
    {
        const char* name;
        int coins;
        bool destroyBurst, destroyOwner, noTarget;
        // Zero means the callback has run before PlayFromParticles or Destroy returned. 19 frames
        // are 0.158 s, just past the first wait of 0.15 s, after which an empty burst is found to
        // have nothing to fly. One frame is what it takes to notice that the burst is gone.
        int framesToDone;  // after the cut (or the call)
    };
    const Case cases[] = {
        {"no target", 5, false, false, true, 0},
        {"all dead before the take-over", 0, false, false, false, 19},
        {"burst destroyed mid-flight", 5, true, false, false, 1},
        {"owner destroyed mid-flight", 5, false, true, false, 0},
    };
    for (const Case& c : cases)
    {
        SetUp();
        flight->coinCounterTarget = c.noTarget ? nullptr : counter;
        auto* burst = Burst(c.coins);
        int done = 0;
        flight->PlayFromParticles(burst, [&] { ++done; });
        if (c.destroyBurst || c.destroyOwner)
        {
            // Half a second lies after the take-over and before the first landing at 0.15 + 0.15 +
            // 0.7 = 1.0 s, so the cut hits coins in the air.
            Frames(60);
            EXPECT_EQ(done, 0) << c.name;
            engine::Object::Destroy(c.destroyBurst ? &burst->GetGameObject() : &flight->GetGameObject());
        }
        Frames(c.framesToDone);
        EXPECT_EQ(done, 1) << c.name;
        // Two more seconds outlast the 1.16 s that five coins need, so a late second callback
        // would show.
        Frames(240);
        EXPECT_EQ(done, 1) << c.name;
        TearDown();
    }
}

TEST_F(CoinFlyToCounterTest, EachArrivalPunchesTheCounterUnlessDisabled)
{
    for (float punch : {0.15f, 0.0f})
    {
        SetUp();
        flight->targetPunchScale = punch;
        flight->PlayFromParticles(Burst(1), nullptr);
        // 125 frames are 1.04 s, five frames into the punch. The sample has to fall while the
        // punch is running, as a finished one may have brought the scale back to 1.
        Frames(125);  // the coin landed at 1.0 s
        const float scale = counter->GetTransform().LocalScale().x;
        if (punch > 0.0f)
            EXPECT_NE(scale, 1.0f);
        else
            EXPECT_EQ(scale, 1.0f);
        TearDown();
    }
}

TEST_F(CoinFlyToCounterTest, ALocalSpaceBurstFliesTheSameScreenPathAsAWorldOne)
{
    // Plays one burst of three coins and returns their screen points, sampled every 0.1 s up to
    // 0.8 s. The first landing is at 1.0 s, so each sample sees all three coins and a path has 8 x
    // 3 = 24 points.
    auto screenPath = [&](engine::ParticleSystem::SimulationSpace space)
    {
        auto* burst = Burst(3, space);
        if (space == engine::ParticleSystem::SimulationSpace::Local)
        {
            // Moved and turned, with its particles rewritten to the same world points.
            burst->GetTransform().SetPosition({1.0f, -0.5f, 2.0f});
            burst->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 30.0f, 10.0f));
            // Works on a copy that is handed back through SetParticles. The conversion has to
            // follow both SetPosition and SetRotation, since it uses the transform as it stands at
            // that moment.
            std::vector<engine::Particle> coins(burst->Particles());
            for (auto& p : coins)
                p.position = burst->GetTransform().InverseTransformPoint(p.position);
            burst->SetParticles(coins);
        }
        // The same seed right before each call gives both flights the same random draws; without
        // it the two paths could differ for reasons unrelated to the simulation space.
        engine::Random::InitState(7);
        flight->PlayFromParticles(burst, nullptr);
        std::vector<engine::Vector3> path;
        for (int step = 0; step < 8; ++step)
        {
            Frames(12);
            for (const engine::Particle& p : burst->Particles())
            {
                const engine::Vector3 world = space == engine::ParticleSystem::SimulationSpace::World
                                                  ? p.position
                                                  : burst->GetTransform().TransformPoint(p.position);
                path.push_back(camera->WorldToScreenPoint(world));
            }
        }
        // Lets the flight finish before the next burst is played, as both runs share the one
        // flight component.
        Frames(240);
        return path;
    };
    const auto world = screenPath(engine::ParticleSystem::SimulationSpace::World);
    const auto local = screenPath(engine::ParticleSystem::SimulationSpace::Local);
    // Fatal checks, because the loop indexes both paths by the size of one, and an empty pair
    // would pass it without comparing anything.
    ASSERT_EQ(world.size(), local.size());
    ASSERT_FALSE(world.empty());
    for (size_t i = 0; i < world.size(); ++i)
    {
        EXPECT_NEAR(world[i].x, local[i].x, 0.5f) << i;
        EXPECT_NEAR(world[i].y, local[i].y, 0.5f) << i;
        EXPECT_NEAR(world[i].z, local[i].z, 0.01f) << i;
    }
    EXPECT_GT(world.back().z, 0.0f);
}

}  // namespace
}  // namespace metatest
