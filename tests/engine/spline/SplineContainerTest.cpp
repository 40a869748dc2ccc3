/*
 * Takes a spline container through a full edit and save cycle. The test opens a scene holding an
 * empty container, adds two splines, saves and shuts the runtime down. It then opens the file in a
 * second host and compares both the knots and the scene text with what was saved.
 */
#include "engine/scene/SceneTypes.h"
#include "engine/spline/SplineContainer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/editor/EditorHost.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/spline/SplineTypes.h"
#include "tests/support/TestPaths.h"

namespace engine
{
namespace
{

TEST(SplineContainerTest, KnotsAreAddedClampedClearedAndSavedWithTheScene)
{
    LogCapture log;
    // The types must be registered before Open, which creates the container from its type name in
    // the file.
    RegisterSceneTypes();
    RegisterSplineTypes();
    const std::filesystem::path file = testsupport::MakeTempDir("splines") / "Splines.json";
    {
        std::ofstream(file)
            << R"({"objects": [{"name": "Path", "components": [{"type": "engine::SplineContainer"}]}]})";
    }
    std::string saved;
    {
        EditorHost host;
        ASSERT_TRUE(host.Open(file, file.parent_path()));
        auto* container = host.Find("Path")->GetComponent<SplineContainer>();
        ASSERT_NE(container, nullptr);
        // An empty container gives null, so callers must add a spline before using the result.
        EXPECT_EQ(container->GetSpline(), nullptr);
        Spline& spline = container->AddSpline();
        spline.Add(Vector3(1, 2, 3), 0, 1.5f);
        spline.Add(Vector3(4, 5, 6), 1, -1.0f);
        EXPECT_EQ(container->GetSpline()->Count(), 2);
        // Tension is limited to the range 0 to 1 as the knot is added: 1.5 becomes 1 and -1
        // becomes 0.
        EXPECT_EQ(spline.knots[0].tension, 1.0f);
        EXPECT_EQ(spline.knots[1].tension, 0.0f);
        // The earlier spline reference is not used after this second AddSpline, so the test does
        // not rely on it staying valid.
        container->AddSpline().Add(Vector3(7, 8, 9));
        ASSERT_TRUE(host.Save());
        saved = host.SceneText();
        // Shutting down here makes the second host read the knots from disk instead of finding
        // live objects.
        Runtime::Shutdown();
    }
    EditorHost host;
    ASSERT_TRUE(host.Open(file, file.parent_path()));
    auto* container = host.Find("Path")->GetComponent<SplineContainer>();
    ASSERT_EQ(container->splines.size(), 2u);
    EXPECT_EQ(container->GetSpline()->knots[1].position, Vector3(4, 5, 6));
    EXPECT_EQ(container->GetSpline()->knots[1].tangentMode, 1);
    // This knot was added with a position alone, so 0.5 is the default tension, kept through the
    // save.
    EXPECT_EQ(container->splines[1].knots[0].tension, 0.5f);
    EXPECT_EQ(host.SceneText(), saved);
    container->GetSpline()->Clear();
    EXPECT_EQ(container->GetSpline()->Count(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    Runtime::Shutdown();
}

}  // namespace
}  // namespace engine
