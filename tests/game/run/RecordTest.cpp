#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Transform.h"
#include "engine/fx/LineRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/run/GameManager.h"
#include "game/run/MaxDistanceTracker.h"
#include "game/run/ProgressTracker.h"
#include "tests/game/support/GameManagerFixture.h"

namespace runtest
{
namespace
{

using engine::Vector3;
using game::GameState;
using game::MaxDistanceTracker;

constexpr int kGroundLayer = 8;
constexpr float kStartZ = 10.0f;
constexpr float kGroundTop = 2.0f;

class RecordTest : public GameManagerFixture
{
protected:
    struct Scene
    {
        RunScene run;
        MaxDistanceTracker* record = nullptr;
        engine::Text* label = nullptr;
        engine::GameObject* flag = nullptr;
        engine::GameObject* badge = nullptr;
    };

    // A run over a 40 m wide slab whose top is at y = 2 (the 60 m line overhangs it on both sides), with
    // the stored best and the distance tracker's start at z = 10. Started, in the menu.
    static Scene Build(float best, int linePoints = 100)
    {
        engine::SettingsStore::Current().SetFloat(MaxDistanceTracker::MAX_DISTANCE_KEY, best);
        engine::GameObject* ground = Make("Ground");
        ground->SetLayer(kGroundLayer);
        ground->GetTransform().SetPosition(Vector3(0.0f, kGroundTop - 0.5f, 500.0f));
        ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(40.0f, 1.0f, 1000.0f));

        Scene s;
        s.run = BuildRun();
        s.run.tracker->startZ = kStartZ;
        s.label = Make("Record")->AddComponent<engine::Text>();
        s.flag = Make("StopFlag");
        s.badge = Make("NewRecord");
        s.record = Make("MaxDistance")->AddComponent<MaxDistanceTracker>();
        s.record->recordText = s.label;
        s.record->stopFlag = s.flag;
        s.record->newRecordObject = s.badge;
        s.record->groundLayer = 1 << kGroundLayer;
        s.record->linePoints = linePoints;
        Frames(1);
        return s;
    }
    // Drives the car to `distance` metres past the start and stops there.
    static void DriveTo(Scene& s, float distance)
    {
        s.run.manager->SetState(GameState::Driving);
        s.run.car->SetIsKinematic(true);
        s.run.car->GetTransform().SetPosition(Vector3(3.0f, 0.0f, kStartZ + distance));
        Frames(1);
    }
    static std::vector<Vector3> Line(const Scene& s) { return s.record->recordLineRenderer->Positions(); }

    engine::LogCapture log;
};

TEST_F(RecordTest, FinishKeepsTheBestOnlyWhenStrictlyBeaten)
{
    struct Case
    {
        float best, distance;
        bool newRecord;
        std::string label;
    } cases[] = {
        {150.0f, 120.0f, false, "Best: 150m"},
        {100.0f, 100.0f, false, "Best: 100m"},  // equal is not a record
        {100.0f, 100.4f, true, "Best: 100m"},
        {0.0f, 0.5f, true, "Best: 1m"},  // the first finish of a location; halves round away from zero
        {0.0f, 2.5f, true, "Best: 3m"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "best " << c.best << ", run " << c.distance);
        TearDown();
        SetUp();
        log.Clear();
        Scene s = Build(c.best);
        DriveTo(s, c.distance);
        EXPECT_FALSE(s.flag->ActiveSelf());
        s.run.manager->SetState(GameState::Finish);

        const float best = c.newRecord ? c.distance : c.best;
        EXPECT_FLOAT_EQ(MaxDistanceTracker::MaxDistance(), best);
        EXPECT_EQ(s.badge->ActiveSelf(), c.newRecord);
        EXPECT_EQ(s.label->GetText(), c.label);
        EXPECT_EQ(log.Contains("MaxDistanceTracker: Новый рекорд! "), c.newRecord);
        // The flag stands on the ground under the stopped car.
        EXPECT_TRUE(s.flag->ActiveSelf());
        EXPECT_NEAR(s.flag->GetTransform().Position().y, kGroundTop, 1e-3f);
        EXPECT_NEAR(s.flag->GetTransform().Position().z, kStartZ + c.distance, 1e-3f);
        ASSERT_EQ(Line(s).size(), 100u);
        EXPECT_NEAR(Line(s).front().z, best + kStartZ + 1.0f, 1e-3f);
    }
    EXPECT_TRUE(log.Contains("MaxDistanceTracker: Новый рекорд! 3m"));
}

TEST_F(RecordTest, RecordChangesOnlyOnFinishEntry)
{
    Scene s = Build(150.0f);
    DriveTo(s, 200.0f);
    s.run.manager->SetState(GameState::Menu);
    s.run.manager->SetState(GameState::Slingshot);
    EXPECT_FLOAT_EQ(MaxDistanceTracker::MaxDistance(), 150.0f);

    DriveTo(s, 200.0f);
    s.run.manager->SetState(GameState::Finish);
    EXPECT_FLOAT_EQ(MaxDistanceTracker::MaxDistance(), 200.0f);
    EXPECT_TRUE(s.badge->ActiveSelf());

    // The next round hides the flag and the badge and keeps the line at the new best.
    s.run.manager->SetState(GameState::Slingshot);
    EXPECT_FALSE(s.flag->ActiveSelf());
    EXPECT_FALSE(s.badge->ActiveSelf());
    EXPECT_NEAR(Line(s).front().z, 200.0f + kStartZ + 1.0f, 1e-3f);
}

TEST_F(RecordTest, LineLiesOnTheGroundAcrossTheTrackAtTheBest)
{
    struct Case
    {
        int linePoints;
        std::vector<float> xs;  // expected point x, left to right
    } cases[] = {
        {100, {}},  // checked by spacing below
        {2, {-30.0f, 30.0f}},
        {1, {0.0f}},  // no spacing to divide: one point on the centre line
        {0, {0.0f}},
        {-3, {0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.linePoints << " points");
        TearDown();
        SetUp();
        Scene s = Build(50.0f, c.linePoints);
        const std::vector<Vector3> line = Line(s);
        const size_t expected = c.xs.empty() ? 100u : c.xs.size();
        ASSERT_EQ(line.size(), expected);
        for (size_t i = 0; i < line.size(); ++i)
        {
            const float x = c.xs.empty() ? 60.0f / 99.0f * static_cast<float>(i) - 30.0f : c.xs[i];
            EXPECT_NEAR(line[i].x, x, 1e-3f);
            EXPECT_NEAR(line[i].z, 50.0f + kStartZ + 1.0f, 1e-3f);
            // On the slab 0.3 above its top; off it 0.3 above y = 0.
            const float y = std::abs(x) < 20.0f ? kGroundTop + 0.3f : 0.3f;
            EXPECT_NEAR(line[i].y, y, 1e-3f);
        }
        EXPECT_EQ(s.record->recordLineRenderer->startColor, s.record->lineColor);
        EXPECT_FLOAT_EQ(s.record->recordLineRenderer->startWidth, 0.5f);
    }
}

TEST_F(RecordTest, ResetClearsTheLineAndTheLabel)
{
    Scene s = Build(80.0f);
    ASSERT_EQ(Line(s).size(), 100u);
    EXPECT_EQ(s.label->GetText(), "Best: 80m");
    s.record->ResetRecord();
    EXPECT_FLOAT_EQ(MaxDistanceTracker::MaxDistance(), 0.0f);
    EXPECT_TRUE(Line(s).empty());
    EXPECT_EQ(s.label->GetText(), "");
    EXPECT_TRUE(log.Contains("MaxDistanceTracker: Рекорд сброшен"));
}

}  // namespace
}  // namespace runtest
