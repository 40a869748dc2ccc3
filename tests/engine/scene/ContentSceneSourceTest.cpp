#include "engine/scene/ContentSceneSource.h"

#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/AssetStore.h"
#include "tests/engine/scene/DataTestTypes.h"
#include "tests/support/TestPaths.h"

namespace datatest
{
namespace
{

using ContentSceneSourceTest = DataTest;

TEST_F(ContentSceneSourceTest, TheGamesBuildListStartsWithBootAndGame)
{
    LogCapture log;
    ContentSceneSource& source = ContentSceneSource::Install(testsupport::SourceDir() / "content");
    ASSERT_GE(source.SceneCount(), 2);
    EXPECT_EQ(source.SceneName(0), "Boot");
    EXPECT_EQ(source.SceneName(1), "Game");
    EXPECT_EQ(source.BuildIndexOf("Game"), 1);
    EXPECT_EQ(source.SceneName(source.SceneCount()), "");
    EXPECT_EQ(source.BuildIndexOf("Nope"), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ContentSceneSourceTest, ScenesLoadByIndexAndName)
{
    ContentSceneSource& source = ContentSceneSource::Install(Fixtures());
    ASSERT_EQ(source.SceneCount(), 3);
    Scene* first = SceneManager::LoadScene(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "AllFields");
    Scene* instances = SceneManager::LoadScene("Instances", LoadSceneMode::Additive);
    ASSERT_NE(instances, nullptr);
    EXPECT_EQ(instances->BuildIndex(), 1);
    EXPECT_NE(Find(*instances, "Level/CarB/Chassis"), nullptr);
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 2u);
    // Objects went into the scene that was being filled, not the active one.
    EXPECT_EQ(Find(*first, "Level"), nullptr);
}

}  // namespace
}  // namespace datatest
