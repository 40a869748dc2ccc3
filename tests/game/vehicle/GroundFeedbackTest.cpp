// What the ground probe drives besides the forces: particles and trails by car level, and the four engine
// sounds with their pitch and mute rules, including a car that lacks some of them.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/RigidBody.h"
#include "game/upgrades/UpgradeManager.h"
#include "tests/game/support/CarFixture.h"
#include "tests/game/support/GroundCar.h"

namespace cartest
{
namespace
{

using namespace engine;

// Helpers that hang effects on a car and put it into a chosen state for a single step, so a
// table's cases do not depend on where the previous step left the car.
class GroundFeedbackTest : public CarFixture
{
protected:
    // Each component gets its own child object under the car, so several of one type can sit side
    // by side and move with it.
    template <class T>
    static T* Part(TestCar& car, const std::string& name)
    {
        return GameObject::Create(name, &car.GetTransform())->AddComponent<T>();
    }
    // One step on the ground (at y 0.5) or high in the air, at a velocity.
    static void StepAt(TestCar& car, const Vector3& velocity, bool onGround)
    {
        // At 0.5 m the ground is within the probe's reach of about 0.8 m; at 20 m it is far out of
        // it.
        car.rb->SetPosition(Vector3(0.0f, onGround ? 0.5f : 20.0f, 0.0f));
        car.rb->SetVelocity(velocity);
        Step();
        // A failure here returns from this helper only; the calling test still runs its own
        // checks.
        ASSERT_EQ(car.grounded, onGround);
    }
};

TEST_F(GroundFeedbackTest, TrailsByCarLevelAndParticlesWhileGrounded)
{
    Ground();
    TestCar* car = Car();
    car->airLevelingSpeed = 0.0f;
    auto* low = Part<TrailRenderer>(*car, "LowTrail");
    auto* high = Part<TrailRenderer>(*car, "HighTrail");
    auto* dust = Part<ParticleSystem>(*car, "Dust");
    // Stopped first, so that in the first case, which is on the ground, playing can only come from
    // the step.
    dust->Stop();
    car->groundedTrailsLow = {Ref<TrailRenderer>(), low};  // unset entries are skipped
    car->groundedTrailsHigh = {high, Ref<TrailRenderer>()};
    car->groundedParticles = {Ref<ParticleSystem>(), dust};

    struct Case
    {
        int level;  // 0: no upgrade manager, which counts as level 1
        bool onGround;
        bool lowEmits;
        bool highEmits;
    } cases[] = {
        {0, true, true, false},  {9, true, true, false},   {10, true, false, true},
        {25, true, false, true}, {9, false, false, false}, {10, false, false, false},
    };
    // The levels 9 and 10 sit on either side of the switch from the low to the high trails. In the
    // air neither set emits, whatever the level.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << "level " << c.level << (c.onGround ? " on the ground" : " in the air"));
        // The manager of the previous case has to go first: level 0 needs none at all, and the
        // other levels create their own.
        if (game::UpgradeManager* upgrades = game::UpgradeManager::Instance.Get())
            Object::Destroy(&upgrades->GetGameObject());
        if (c.level > 0)
            Upgrades(c.level);
        StepAt(*car, Vector3(0.0f, 0.0f, 10.0f), c.onGround);
        EXPECT_EQ(low->emitting, c.lowEmits);
        EXPECT_EQ(high->emitting, c.highEmits);
        EXPECT_EQ(dust->IsPlaying(), c.onGround);
    }
    // The unset entries placed before and after the real ones must not have logged an error in any
    // case.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Only one set emits at a time, so the car drives five steps at level 9 to fill the low trail,
// then five at level 10 to fill the high one, before a single reset has to empty both.
TEST_F(GroundFeedbackTest, ResetSkidsClearsBothTrailSets)
{
    Ground();
    TestCar* car = Car();
    auto* low = Part<TrailRenderer>(*car, "LowTrail");
    auto* high = Part<TrailRenderer>(*car, "HighTrail");
    car->groundedTrailsLow = {low};
    car->groundedTrailsHigh = {Ref<TrailRenderer>(), high};
    game::UpgradeManager* upgrades = Upgrades(9);
    car->rb->SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
    Step(5);
    upgrades->SetCarLevel(10);
    Step(5);
    // Without points in both trails the checks after the reset would pass without proving
    // anything.
    ASSERT_GT(low->PositionCount(), 0);
    ASSERT_GT(high->PositionCount(), 0);
    car->ResetSkids();
    EXPECT_EQ(low->PositionCount(), 0);
    EXPECT_EQ(high->PositionCount(), 0);
}

// The sounds are found by their place in the list: engine, skid, second layer, rolling. The order
// in which they are added therefore decides which rule each one follows.
TEST_F(GroundFeedbackTest, EngineSoundsFollowSpeedDriveTimeAndSlide)
{
    Ground();
    AudioSource* sounds[4] = {};
    GroundCar builder;
    // The callback runs during Build, which leaves the sounds in place for the car's start-up and
    // fills the array for the checks below.
    builder.configure = [&](TestCar& car)
    {
        const char* names[4] = {"Engine", "Skid", "Layer", "Rolling"};
        for (int i = 0; i < 4; ++i)
        {
            sounds[i] = Part<AudioSource>(car, names[i]);
            car.engineSounds.push_back(sounds[i]);
        }
    };
    TestCar* car = builder.Build();
    EXPECT_TRUE(sounds[1]->mute);  // the skid starts muted
    EXPECT_FALSE(sounds[3]->mute);
    // With this straight curve the expected pitches can be worked out by hand: 30 m/s gives 30 /
    // 50 = 0.6 for engine and layer, and a quarter of that, 0.15, for rolling.
    car->engineCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    car->SkidEnable = 20.0f;
    struct Case
    {
        const char* what;
        Vector3 velocity;
        bool onGround;
        // Above 1 s the engine's pitch comes from the speed. From 1 s down it is the curve at the
        // remaining time, so 0.5 s gives 0.5 and -2 s clamps to 0. The layer stays at the speed's
        // 0.6 throughout.
        float maxTime;
        float engine;  // pitches
        float layer;
        float rolling;
        // Heard only on the ground and with a sideways speed, in either direction, strictly above
        // 20 - 0.1 = 19.9 m/s.
        bool skidMuted;
        // Muted in the air and up to and including 1 m/s.
        bool rollingMuted;
    } cases[] = {
        {"driving", {0.0f, 0.0f, 30.0f}, true, 10.0f, 0.6f, 0.6f, 0.15f, true, false},
        {"just over 1 s left", {0.0f, 0.0f, 30.0f}, true, 1.01f, 0.6f, 0.6f, 0.15f, true, false},
        // From 1 s on the engine follows the drive time down the curve, a jump from the speed's pitch.
        {"1 s left", {0.0f, 0.0f, 30.0f}, true, 1.0f, 1.0f, 0.6f, 0.15f, true, false},
        {"half a second left", {0.0f, 0.0f, 30.0f}, true, 0.5f, 0.5f, 0.6f, 0.15f, true, false},
        {"drive time spent", {0.0f, 0.0f, 30.0f}, true, -2.0f, 0.0f, 0.6f, 0.15f, true, false},
        {"sliding at exactly SkidEnable - 0.1",
         {19.9f, 0.0f, 0.0f},
         true,
         10.0f,
         0.398f,
         0.398f,
         0.0995f,
         true,
         false},
        {"sliding faster", {19.95f, 0.0f, 0.0f}, true, 10.0f, 0.399f, 0.399f, 0.09975f, false, false},
        {"sliding faster the other way",
         {-19.95f, 0.0f, 0.0f},
         true,
         10.0f,
         0.399f,
         0.399f,
         0.09975f,
         false,
         false},
        {"rolling at exactly 1 m/s", {0.0f, 0.0f, 1.0f}, true, 10.0f, 0.02f, 0.02f, 0.005f, true, true},
        {"rolling at 1.5 m/s", {0.0f, 0.0f, 1.5f}, true, 10.0f, 0.03f, 0.03f, 0.0075f, true, false},
        {"sliding in the air", {30.0f, 0.0f, 0.0f}, false, 10.0f, 0.6f, 0.6f, 0.15f, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        car->MaxTime = c.maxTime;
        // A wrong value on purpose: reading 1 afterwards shows that the step sets the skid's pitch
        // itself.
        sounds[1]->pitch = 0.5f;
        StepAt(*car, c.velocity, c.onGround);
        EXPECT_NEAR(sounds[0]->pitch, c.engine, 1e-5f);
        EXPECT_FLOAT_EQ(sounds[1]->pitch, 1.0f);
        EXPECT_NEAR(sounds[2]->pitch, c.layer, 1e-5f);
        EXPECT_NEAR(sounds[3]->pitch, c.rolling, 1e-5f);
        EXPECT_EQ(sounds[1]->mute, c.skidMuted);
        EXPECT_EQ(sounds[3]->mute, c.rollingMuted);
    }
}

// The list may be empty, shorter than four or have unset entries in between. A gap must not shift
// the rules of the sounds after it.
TEST_F(GroundFeedbackTest, MissingEngineSoundsAreSkipped)
{
    Ground();
    struct Case
    {
        const char* what;
        std::vector<bool> present;  // one per entry; false = an unset entry
    } cases[] = {
        {"none", {}},
        {"engine and skid only", {true, true}},
        {"second layer unset", {true, true, false, true}},
        {"only the second layer", {false, false, true}},
        {"skid unset", {true, false, true, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears the previous case's car and ground, so the ground has to be made again before the
        // new car is built.
        Runtime::Shutdown();
        Ground();
        std::vector<AudioSource*> sounds;
        GroundCar builder;
        builder.configure = [&](TestCar& car)
        {
            for (size_t i = 0; i < c.present.size(); ++i)
            {
                // A missing sound is stored as null in both lists, which keeps each index in line
                // with the expected pitches.
                sounds.push_back(c.present[i] ? Part<AudioSource>(car, "Sound" + std::to_string(i))
                                              : nullptr);
                car.engineSounds.push_back(sounds.back());
            }
        };
        TestCar* car = builder.Build();
        car->engineCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        StepAt(*car, Vector3(0.0f, 0.0f, 30.0f), true);
        // A frame runs after the physics step, so the error count below covers the per-frame code
        // as well.
        Runtime::Frame(0.0f);
        // Whatever is there follows its rule.
        const float expected[4] = {0.6f, 1.0f, 0.6f, 0.15f};
        // Goes by the entries the case has, so with an empty list only the error count is checked.
        for (size_t i = 0; i < sounds.size(); ++i)
        {
            if (sounds[i])
            {
                EXPECT_NEAR(sounds[i]->pitch, expected[i], 1e-5f) << i;
            }
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

}  // namespace
}  // namespace cartest
