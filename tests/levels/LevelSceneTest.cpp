// The shipped level scene: regenerating its track from the stored seed must reproduce the file exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/editor/EditorHost.h"
#include "engine/fx/FxTypes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/SceneTypes.h"
#include "levels/LevelsTypes.h"
#include "levels/SplineMeshGenerator.h"
#include "tests/support/TestPaths.h"

namespace levels::RoadBuilder
{
namespace
{

// Reads in binary mode so that line ends are not translated, which a byte comparison needs. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LevelSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::RegisterSceneTypes();
        engine::RegisterFxTypes();  // the road is drawn by a mesh renderer
        RegisterLevelsTypes();
    }
    void TearDown() override { engine::Runtime::Shutdown(); }

    // Must stay above the next member: members are initialised in order of declaration, and the
    // scene's path is built from this one.
    const std::filesystem::path content = testsupport::SourceDir() / "content";
    const std::filesystem::path shipped = content / "scenes" / "Level_Hills.json";
    engine::LogCapture log;
};

TEST_F(LevelSceneTest, RegeneratingTheTrackReproducesTheSceneByteForByte)
{
    // The test saves its scene, so it works on a temporary copy and the shipped file stays as the
    // reference. The content folder passed to Open is still the real one.
    const std::filesystem::path copy = testsupport::MakeTempDir("level-hills") / "Level_Hills.json";
    std::filesystem::copy_file(shipped, copy);

    engine::EditorHost host;
    ASSERT_TRUE(host.Open(copy, content));
    // Checked apart from Open's result, so that a scene that opens with errors also fails.
    EXPECT_EQ(host.LoadErrors(), 0);
    std::string error;
    ASSERT_TRUE(host.RunCommand("Track", "Generate Track", error)) << error;
    // 66 points have 65 gaps between them, so 1300 m means 20 m a gap on average.
    EXPECT_TRUE(log.Contains("Трасса сгенерирована: 66 точек, 1300м"));
    ASSERT_TRUE(host.Save());

    const std::string expected = ReadBytes(shipped);
    const std::string actual = ReadBytes(copy);
    // Sizes go first, so a difference in length is reported as two small numbers.
    ASSERT_EQ(actual.size(), expected.size());
    // Compares inside EXPECT_TRUE, so a failure prints the message and not the two whole scenes.
    EXPECT_TRUE(actual == expected) << "the regenerated scene differs from " << shipped;
}

// Reads the stored scene without running the generator, so it checks what the level holds as
// shipped.
TEST_F(LevelSceneTest, TrackRunsPastTheLocationsEndWithItsCollider)
{
    engine::EditorHost host;
    ASSERT_TRUE(host.Open(shipped, content));
    EXPECT_EQ(host.LoadErrors(), 0);
    engine::GameObject* track = host.Find("Track");
    ASSERT_NE(track, nullptr);
    const auto* road = track->GetComponent<SplineMeshGenerator>();
    ASSERT_NE(road, nullptr);
    // Stops on a wrong count, which also protects the front() and back() calls below from an empty
    // list.
    ASSERT_EQ(road->points.size(), 66u);
    // Flat at the launch, and well past z = 1000 at the far end.
    EXPECT_EQ(road->points.front()->GetTransform().Position().z, -40.0f);
    EXPECT_NEAR(road->points.front()->GetTransform().Position().y, 10.0f, 0.01f);
    // Follows from the numbers above: starting at -40 and running 1300 m, a straight track would
    // end at 1260, so 1200 leaves 60 m for its bends.
    EXPECT_GE(road->points.back()->GetTransform().Position().z, 1200.0f);

    const engine::MeshPtr mesh = track->GetComponent<engine::MeshFilter>()->SharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "SplineMesh");
    EXPECT_EQ(mesh->indexFormat, engine::IndexFormat::UInt16);
    // One colour per vertex.
    EXPECT_EQ(mesh->colors.size(), mesh->vertices.size());
    const engine::MeshPtr collision = track->GetComponent<engine::MeshCollider>()->SharedMesh();
    ASSERT_NE(collision, nullptr);
    // The collision mesh may be a separate object, so its vertex count and its triangle list are
    // compared and not the pointers.
    EXPECT_EQ(collision->vertices.size(), mesh->vertices.size());
    EXPECT_EQ(collision->triangles, mesh->triangles);
}

}  // namespace
}  // namespace levels::RoadBuilder
