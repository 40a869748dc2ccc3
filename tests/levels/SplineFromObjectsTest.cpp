/*
 * Checks how child objects become the knots of a spline. The tool first collects its children as
 * points, then GenerateSpline converts their world positions to the container's local space and
 * writes them as knots, either replacing the old ones or adding to them. The container is moved,
 * turned and scaled on purpose, so that a missed step in the conversion shows up in the numbers. A
 * null container or fewer than two points makes the tool log a message and leave the container
 * alone.
 */
#include "levels/SplineFromObjects.h"

#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/spline/SplineContainer.h"

namespace levels
{
namespace
{

using engine::Vector3;

class SplineFromObjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::SetPlaying(false);
        engine::GameObject* holder = engine::GameObject::Create("Path");
        holder->GetTransform().SetPosition(Vector3(10, 0, 0));
        holder->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
        holder->GetTransform().SetLocalScale(Vector3(2, 2, 2));
        container = holder->AddComponent<engine::SplineContainer>();
        tool = engine::GameObject::Create("Points")->AddComponent<SplineFromObjects>();
        tool->splineContainer = container;
        for (int i = 0; i < 4; ++i)
        {
            engine::GameObject* child =
                engine::GameObject::Create("P" + std::to_string(i), &tool->GetTransform());
            // Set in world space: the points lie at z = 0, 2, 4 and 6, straight ahead of the
            // container's position at x = 10.
            child->GetTransform().SetPosition(Vector3(10, 0, 2.0f * static_cast<float>(i)));
        }
    }
    void TearDown() override { engine::Runtime::Shutdown(); }

    engine::SplineContainer* container = nullptr;
    SplineFromObjects* tool = nullptr;
    engine::LogCapture log;
};

TEST_F(SplineFromObjectsTest, KnotsSitInTheContainersLocalSpace)
{
    // Fills the point list that GenerateSpline reads, so it has to run first.
    tool->AddChildrenAsPoints();
    EXPECT_TRUE(log.Contains("Добавлено 4 дочерних объектов"));
    tool->tension = 0.2f;
    tool->GenerateSpline();
    EXPECT_TRUE(log.Contains("Создано 4 точек в сплайне!"));
    const engine::Spline* spline = container->GetSpline();
    ASSERT_NE(spline, nullptr);
    ASSERT_EQ(spline->Count(), 4);
    // World (10, 0, 6) is 6 m along the container's +z; turned 90 degrees, that is its local -x, halved.
    EXPECT_NEAR(spline->knots[3].position.x, -3.0f, 1e-5f);
    EXPECT_NEAR(spline->knots[3].position.z, 0.0f, 1e-5f);
    // Compared exactly, since the tension is passed on without arithmetic.
    EXPECT_EQ(spline->knots[3].tension, 0.2f);
}

TEST_F(SplineFromObjectsTest, KeepsOldKnotsWhenAskedAndSkipsMissingObjects)
{
    engine::Spline& spline = container->AddSpline();
    for (int i = 0; i < 3; ++i)
        spline.Add(Vector3());
    tool->AddChildrenAsPoints();
    tool->clearExisting = false;
    tool->GenerateSpline();
    // The number in the message is the spline's total, 3 old knots plus 4 new ones, and not just
    // those added.
    EXPECT_TRUE(log.Contains("Создано 7 точек в сплайне!"));

    tool->pointObjects.resize(3);
    // The list keeps its three entries, but the middle one now refers to a destroyed object. It is
    // skipped, so two knots remain, and the 7 earlier ones are gone because clearExisting is set
    // again.
    engine::Object::Destroy(tool->pointObjects[1].Get());
    tool->clearExisting = true;
    tool->GenerateSpline();
    EXPECT_EQ(container->GetSpline()->Count(), 2);
}

TEST_F(SplineFromObjectsTest, RefusesWithoutContainerOrTwoPoints)
{
    tool->AddChildrenAsPoints();
    tool->splineContainer = nullptr;
    tool->GenerateSpline();
    EXPECT_TRUE(log.Contains("SplineContainer не назначен!"));
    // Restores the container, so the second refusal can come only from the number of points.
    tool->splineContainer = container;
    tool->pointObjects.resize(1);
    tool->GenerateSpline();
    EXPECT_TRUE(log.Contains("Нужно минимум 2 точки!"));
    // Neither refused call created a spline in the container.
    EXPECT_EQ(container->GetSpline(), nullptr);
    tool->ClearPoints();
    EXPECT_TRUE(tool->pointObjects.empty());
}

}  // namespace
}  // namespace levels
