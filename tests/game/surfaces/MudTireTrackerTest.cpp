// Tyre tracks: laid only over the mud layer, just above it, and an endless track cleared past its bound.
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "game/surfaces/MudTireTracker.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;

// A layer index; the tracker's mask needs it shifted, giving 32.
constexpr int kMud = 5;

// The wheel is a bare object that tests move by hand, so no car or physics motion affects where
// the tracker looks.
class MudTireTrackerTest : public CarFixture
{
protected:
    void SetUp() override
    {
        CarFixture::SetUp();
        // A mud trigger 40 m long whose top is at y = 0.5, beside an ordinary slab on another layer.
        GameObject* mud = GameObject::Create("Mud");
        mud->SetLayer(kMud);
        mud->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 20.0f));
        auto* box = mud->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(Vector3(4.0f, 1.0f, 40.0f));
        // Same size and height as the mud, filling z = -40 to 0 where the mud fills 0 to 40, so
        // the sign of the wheel's z picks the surface.
        GameObject* road = GameObject::Create("Road");
        road->GetTransform().SetPosition(Vector3(0.0f, 0.0f, -20.0f));
        road->AddComponent<BoxCollider>()->SetSize(Vector3(4.0f, 1.0f, 40.0f));

        wheel = GameObject::Create("Wheel");
    }

    // Called by each test with its own point limit, after SetUp has made the wheel. The holder
    // stays inactive until the fields are set, and the zero-length frame lets the tracker start
    // without game time passing.
    void Build(int maxPoints)
    {
        GameObject* holder = GameObject::Create("Tracks");
        holder->SetActive(false);
        tracker = holder->AddComponent<game::MudTireTracker>();
        tracker->wheels.emplace_back(&wheel->GetTransform());
        tracker->mudLayer = 1 << kMud;
        tracker->maxPoints = maxPoints;
        holder->SetActive(true);
        Runtime::Frame(0.0f);
    }

    GameObject* wheel = nullptr;
    game::MudTireTracker* tracker = nullptr;
};

TEST_F(MudTireTrackerTest, TracksAreLaidOnlyOverMudJustAboveIt)
{
    Build(500);
    ASSERT_EQ(tracker->trails.size(), 1u);
    TrailRenderer* trail = tracker->trails[0].Get();
    EXPECT_EQ(trail->GetGameObject().Name(), "WheelTracker_0");
    EXPECT_EQ(trail->time, 0.0f);
    EXPECT_FALSE(trail->emitting);

    wheel->GetTransform().SetPosition(Vector3(0.0f, 0.8f, 5.0f));
    Step();
    EXPECT_TRUE(trail->emitting);
    // The mud's top at 0.5 plus 0.02; the wheel's own height of 0.8 does not carry over.
    EXPECT_NEAR(trail->GetTransform().Position().y, 0.52f, 1e-4f);
    EXPECT_NEAR(trail->GetTransform().Position().z, 5.0f, 1e-4f);

    wheel->GetTransform().SetPosition(Vector3(0.0f, 0.8f, -5.0f));  // over the plain road
    Step();
    EXPECT_FALSE(trail->emitting);

    tracker->ClearAllTracks();
    EXPECT_EQ(trail->PositionCount(), 0);
}

// The wheel moves 1 m per step from z = 1 to 20, staying over mud throughout, so a drop in the
// count can't come from leaving it.
TEST_F(MudTireTrackerTest, AnEndlessTrackIsClearedOnceItPassesMaxPoints)
{
    Build(5);
    TrailRenderer* trail = tracker->trails[0].Get();
    int most = 0;
    for (int i = 0; i < 20; ++i)
    {
        wheel->GetTransform().SetPosition(Vector3(0.0f, 0.8f, 1.0f + static_cast<float>(i)));
        Step();
        most = std::max(most, trail->PositionCount());
    }
    // One above the limit of 5, since a track may pass it by a point before being cleared.
    EXPECT_LE(most, 6);
    // Without this, a tracker that laid nothing would pass the check above.
    EXPECT_GT(most, 0);
}

}  // namespace
}  // namespace cartest
