// The surface state from zone counters and the grounded flag, each state's effects, the ramp report window
// and the impact effect.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/haptics/VibrationManager.h"
#include "game/missions/MissionSystem.h"
#include "game/surfaces/CarEffectsManager.h"
#include "tests/game/support/CarFixture.h"
#include "tests/game/support/MissionTally.h"
#include "vendors/Natives.h"
#include "vendors/haptics/HapticsStandIn.h"

namespace cartest
{
namespace
{

using namespace engine;
using game::SurfaceState;

class Effects : public game::CarEffectsManager
{
public:
    using game::CarEffectsManager::OnCollisionEnter;
    using game::CarEffectsManager::OnTriggerEnter;
    using game::CarEffectsManager::OnTriggerExit;
};

constexpr int kWater = 4;
constexpr int kMud = 5;
constexpr int kRamp = 6;
constexpr int kOther = 7;

class CarEffectsManagerTest : public CarFixture
{
protected:
    Effects* Make(std::vector<game::StateEffectsConfig> configs = {})
    {
        GameObject* car = GameObject::Create("Car");
        car->SetActive(false);  // its effects list is read at creation
        body = car->AddComponent<RigidBody>();
        body->SetUseGravity(false);
        auto* effects = car->AddComponent<Effects>();
        effects->waterLayer = 1 << kWater;
        effects->mudLayer = 1 << kMud;
        effects->rampLayer = 1 << kRamp;
        effects->carRigidbody = body;
        effects->stateEffects = std::move(configs);
        car->SetActive(true);
        effects->OnStateChanged.Add(
            [this](SurfaceState from, SurfaceState to) {
                changes.push_back({from, to});
            });
        for (int layer : {kWater, kMud, kRamp, kOther})
        {
            GameObject* zone = GameObject::Create("Zone" + std::to_string(layer));
            zone->SetLayer(layer);
            zone->GetTransform().SetPosition(Vector3(100.0f * static_cast<float>(layer), 0.0f, 0.0f));
            auto* box = zone->AddComponent<BoxCollider>();
            box->SetIsTrigger(true);
            zones[layer] = box;
        }
        Runtime::Frame(0.0f);
        return effects;
    }

    // "+W" enters a water zone, "-M" leaves a mud zone, "G" / "A" report grounded / airborne.
    void Play(Effects& effects, const std::string& events)
    {
        for (size_t i = 0; i < events.size(); ++i)
        {
            const char c = events[i];
            if (c == 'G' || c == 'A')
            {
                effects.SetGrounded(c == 'G');
                continue;
            }
            if (c != '+' && c != '-')
                continue;
            const char kind = events[++i];
            const int layer = kind == 'W' ? kWater : kind == 'M' ? kMud : kind == 'R' ? kRamp : kOther;
            if (c == '+')
                effects.OnTriggerEnter(*zones[layer]);
            else
                effects.OnTriggerExit(*zones[layer]);
        }
    }

    RigidBody* body = nullptr;
    BoxCollider* zones[8] = {};
    std::vector<std::pair<SurfaceState, SurfaceState>> changes;
};

TEST_F(CarEffectsManagerTest, ZoneCountersAndTheGroundedFlagGiveThePrioritisedState)
{
    struct Case
    {
        const char* events;
        SurfaceState state;
    } cases[] = {
        {"G +W +W -W", SurfaceState::Water},    // two overlapping water zones, one left
        {"G +W +W -W -W", SurfaceState::Road},  // both left
        {"G +W +M", SurfaceState::Water},       // mud inside water stays water
        {"G +M +W -W", SurfaceState::Mud},      // leaving water falls back to the mud still around
        {"G +M +R", SurfaceState::Mud},         // a ramp inside mud
        {"G +R +M -M", SurfaceState::Ramp},     // leaving mud falls back to the ramp
        {"G +R", SurfaceState::Ramp},
        {"G -W -W +M", SurfaceState::Mud},       // missed enters do not push the count below 0
        {"G +W -W -W +W", SurfaceState::Water},  // nor missed exits
        {"G +X", SurfaceState::Road},            // other layers are ignored
        {"G A +W", SurfaceState::Air},           // entered in the air: counted only
        {"G A +W G", SurfaceState::Water},       // until the landing
        {"+M", SurfaceState::Road},              // no grounded report yet: counted only
        {"+M G", SurfaceState::Mud},             // the first grounded report counts as a landing
        {"G A +R -R G", SurfaceState::Road},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.events);
        Runtime::Shutdown();
        changes.clear();
        Effects* effects = Make();
        Play(*effects, c.events);
        EXPECT_EQ(effects->CurrentState(), c.state);
        EXPECT_GE(effects->waterTriggerCount, 0);
    }
}

TEST_F(CarEffectsManagerTest, AChangeRaisesItsEventAndLogsWhileTheSameStateDoesNothing)
{
    Effects* effects = Make();  // no state has effects
    effects->SetState(SurfaceState::Mud);
    effects->SetState(SurfaceState::Mud);
    effects->SetState(SurfaceState::Air);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::make_pair(SurfaceState::Road, SurfaceState::Mud));
    EXPECT_EQ(changes[1], std::make_pair(SurfaceState::Mud, SurfaceState::Air));
    EXPECT_TRUE(log.Contains("CarEffects: Road → Mud"));
    EXPECT_TRUE(effects->IsInAir());
}

TEST_F(CarEffectsManagerTest, EnterAndExitEffectsFollowTheFirstEntryOfAState)
{
    game::StateEffectsConfig water;
    water.state = SurfaceState::Water;
    water.dragOverride = 3.0f;
    water.enterForce = -50.0f;
    water.enterSound = AudioClip::Tone("splash", 440.0f, 0.1f);
    game::StateEffectsConfig duplicate = water;
    duplicate.dragOverride = 9.0f;
    Effects* effects = Make({water, duplicate});
    auto haptics = std::make_shared<vendors::HapticsStandIn>();
    vendors::Natives::Install(haptics);
    auto* hapticsManager = GameObject::Create("Haptics")->AddComponent<game::VibrationManager>();
    haptics->Calls().Clear();
    effects->oneShotAudioSource = effects->GetGameObject().AddComponent<AudioSource>();
    body->SetDrag(0.2f);
    body->SetMass(100.0f);
    effects->defaultDrag = 0.2f;
    body->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));

    Play(*effects, "G +W");
    EXPECT_EQ(body->Drag(), 3.0f);                                              // the first entry wins
    EXPECT_EQ(haptics->Calls().Calls(), std::vector<std::string>{"preset 0"});  // the selection preset
    Step();
    EXPECT_NEAR(body->Velocity().z, 9.5f / (1.0f + 3.0f * kStep), 1e-3f);  // -50 N s on 100 kg

    Play(*effects, "-W");
    EXPECT_EQ(body->Drag(), 0.2f);
    EXPECT_EQ(haptics->Calls().Calls().size(), 1u);  // no haptic on the way out

    Object::Destroy(&hapticsManager->GetGameObject());
    Runtime::Frame(0.0f);
    Play(*effects, "+W");  // an enter sound without the haptics manager plays all the same
    EXPECT_TRUE(effects->IsInWater());
    EXPECT_EQ(haptics->Calls().Calls().size(), 1u);
    vendors::Natives::Install(std::shared_ptr<vendors::IHapticsNative>());
}

TEST_F(CarEffectsManagerTest, ContinuousEffectsWaitForTheirMinimumSpeed)
{
    game::StateEffectsConfig mud;
    mud.state = SurfaceState::Mud;
    mud.minSpeedForEffects = 10.0f;
    mud.continuousForce = -200.0f;
    GameObject* trailObject = GameObject::Create("MudSpray");
    auto* trail = trailObject->AddComponent<TrailRenderer>();
    mud.continuousTrails.emplace_back(trail);
    Effects* effects = Make({mud});
    body->SetMass(100.0f);

    body->SetVelocity(Vector3(0.0f, 0.0f, 5.0f));
    Play(*effects, "G +M");
    EXPECT_FALSE(trail->emitting);  // paused at start, not started below 10 m/s
    Step();
    EXPECT_FALSE(trail->emitting);
    EXPECT_NEAR(body->Velocity().z, 5.0f, 1e-4f);  // no resistance either

    body->SetVelocity(Vector3(0.0f, 0.0f, 12.0f));
    Step();
    EXPECT_TRUE(trail->emitting);
    EXPECT_NEAR(body->Velocity().z, 12.0f - 2.0f * kStep, 1e-3f);  // -200 N on 100 kg for one step

    Play(*effects, "-M");
    EXPECT_FALSE(trail->emitting);
}

TEST_F(CarEffectsManagerTest, RampJumpIsReportedAtMostOnceEveryThreeSecondsOfGameTime)
{
    game::StateEffectsConfig ramp;
    ramp.state = SurfaceState::Ramp;
    Effects* effects = Make({ramp});
    Play(*effects, "G +R -R");
    EXPECT_EQ(metatest::MissionTally::Of("RampJump"), 0);  // the car's first 3 s
    Step(151);
    Play(*effects, "+R -R");
    EXPECT_EQ(metatest::MissionTally::Of("RampJump"), 1);
    Step(100);                 // 2 s later
    Play(*effects, "+R A G");  // landing inside the ramp zone enters Ramp again
    EXPECT_EQ(metatest::MissionTally::Of("RampJump"), 1);
    Step(55);  // 3.1 s after the first
    Play(*effects, "A G");
    EXPECT_EQ(metatest::MissionTally::Of("RampJump"), 2);
}

TEST_F(CarEffectsManagerTest, TheImpactEffectNeedsSpeedContactsAndItsCooldown)
{
    Effects* effects = Make();
    auto* spark = GameObject::Create("Spark")->AddComponent<ParticleSystem>();
    effects->collisionEffects.particles.emplace_back(spark);
    auto hit = [&](float speed, bool contact, int layer = 0)
    {
        spark->GetTransform().SetPosition(Vector3::Zero());
        Collision collision;
        collision.layer = layer;
        collision.relativeVelocity = Vector3(0.0f, 0.0f, -speed);
        if (contact)
        {
            ContactPoint point;
            point.point = Vector3(1.0f, 2.0f, 3.0f);
            collision.contacts.push_back(point);
        }
        effects->OnCollisionEnter(collision);
        return spark->GetTransform().Position() == Vector3(1.0f, 2.0f, 3.0f);
    };
    EXPECT_FALSE(hit(20.0f, true));  // the first 0.5 s of game time
    Step(30);
    EXPECT_FALSE(hit(4.9f, true));    // too soft
    EXPECT_FALSE(hit(20.0f, false));  // no contact point to play at
    effects->collisionLayer = ~(1 << 3);
    EXPECT_FALSE(hit(20.0f, true, 3));  // a layer left out
    EXPECT_TRUE(hit(20.0f, true));
    Step(15);
    EXPECT_FALSE(hit(20.0f, true));  // 0.3 s later
    Step(15);
    EXPECT_TRUE(hit(20.0f, true));
}

TEST_F(CarEffectsManagerTest, ResetStateGoesBackToRoadWithoutEffectsOrEvent)
{
    game::StateEffectsConfig water;
    water.state = SurfaceState::Water;
    water.dragOverride = 3.0f;
    Effects* effects = Make({water});
    effects->defaultDrag = 0.0f;
    Play(*effects, "G +W +W");
    changes.clear();
    effects->ResetState();
    EXPECT_TRUE(effects->IsOnRoad());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(effects->waterTriggerCount, 0);
    EXPECT_EQ(body->Drag(), 0.0f);
}

}  // namespace
}  // namespace cartest
