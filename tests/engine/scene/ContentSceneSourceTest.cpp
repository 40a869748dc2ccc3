#include "engine/scene/ContentSceneSource.h"

#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/JsonFile.h"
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

// A file read ahead while its load waits gives the scene reading it then would: changed, broken or gone by
// the time of the load, it is read afresh and fails as it would have. The start-up check reads it ahead
// too, with the errors of a load.
TEST_F(ContentSceneSourceTest, AFileReadAheadLoadsAsReadingItThenWould)
{
    const auto scene = [](const std::string& name)
    {
        return R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "datatest::Linker"}]}]})";
    };
    struct Case
    {
        const char* name;
        std::string before;    // the file when the load is queued
        const char* after;     // written over it (through a rename) before the load runs; "" keeps it
        bool remove;           // the file is gone by then
        const char* object;    // found in the loaded scene, or nullptr when the load fails
        const char* error;     // a fragment of the one error logged, or nullptr
        bool checked = false;  // Readable() instead of Prepare() when the load is queued
    };
    const std::string rewritten = scene("Rewritten, and longer");
    const Case cases[] = {
        {"unchanged", scene("Kept"), "", false, "Kept", nullptr},
        {"rewritten", scene("Old"), rewritten.c_str(), false, "Rewritten, and longer", nullptr},
        {"broken, then mended", "{\"objects\": [,]}", rewritten.c_str(), false, "Rewritten, and longer",
         nullptr},
        {"broken", "{\"objects\": [,]}", "", false, nullptr, "scenes/Ahead.json: broken JSON"},
        {"gone", scene("Old"), "", true, nullptr, "scenes/Ahead.json: cannot read the file"},
        {"checked", scene("Kept"), "", false, "Kept", nullptr, true},
        {"checked, then rewritten", scene("Old"), rewritten.c_str(), false, "Rewritten, and longer", nullptr,
         true},
        {"checked broken, then mended", "{\"objects\": [,]}", rewritten.c_str(), false,
         "Rewritten, and longer", nullptr, true},
        {"checked broken", "{\"objects\": [,]}", "", false, nullptr, "scenes/Ahead.json: broken JSON", true},
        {"checked, then gone", scene("Old"), "", true, nullptr, "scenes/Ahead.json: cannot read the file",
         true},
    };
    const std::filesystem::path dir = testsupport::MakeTempDir("read-ahead");
    const std::filesystem::path file = dir / "Ahead.json";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(JsonFile::WriteText(file, c.before));
        ContentSceneSource source;
        source.SetScenes({{"Ahead", file, "scenes/Ahead.json"}});
        SceneManager::SetSource(&source);
        if (c.checked)
        {
            LogCapture checkLog;
            const bool broken = c.before.find("[,]") != std::string::npos;
            EXPECT_EQ(source.Readable(0), !broken);
            const auto errors = checkLog.Texts(LogLevel::Error);
            ASSERT_EQ(errors.size(), broken ? 1u : 0u);
            if (broken)
            {
                EXPECT_NE(errors[0].find("scenes/Ahead.json: broken JSON"), std::string::npos) << errors[0];
            }
        }
        else
        {
            source.Prepare(0);
        }
        if (*c.after != '\0')
        {
            ASSERT_TRUE(JsonFile::WriteText(file, c.after));
        }
        if (c.remove)
            std::filesystem::remove(file);
        LogCapture log;
        Scene* loaded = SceneManager::LoadScene(0);
        const auto errors = log.Texts(LogLevel::Error);
        if (c.object)
        {
            ASSERT_NE(loaded, nullptr);
            EXPECT_NE(Find(*loaded, c.object), nullptr);
            EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        }
        else
        {
            EXPECT_EQ(loaded, nullptr);
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
        Runtime::Shutdown();  // the scenes go before their source
        SceneManager::SetSource(nullptr);
    }
    // A source let go with a read still under way waits for it.
    ASSERT_TRUE(JsonFile::WriteText(file, scene("Never loaded")));
    {
        ContentSceneSource source;
        source.SetScenes({{"Ahead", file, "scenes/Ahead.json"}});
        source.Prepare(0);
        source.Prepare(0);
    }
}

}  // namespace
}  // namespace datatest
