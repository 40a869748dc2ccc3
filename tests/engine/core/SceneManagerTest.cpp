/*
 * Checks scene loading against a fake source of two scenes: single, additive and asynchronous
 * loads, unloading, and the calls that must fail. The fixture installs the source before each
 * test, and the "Game" scene is filled with recording components that write their callbacks to one
 * shared journal, so a test can compare the exact order of lifecycle calls. An asynchronous load
 * is driven by running frames, so the number of frames in a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/engine/core/RecordingComponent.h"

using namespace engine;
using coretest::RecordingComponent;
using Strings = std::vector<std::string>;

namespace
{

// Two build-list scenes: "Boot" (empty) and "Game" (a manager with a hud child).
class TestSource : public ISceneSource
{
public:
    int SceneCount() const override { return 2; }
    std::string SceneName(int buildIndex) const override
    {
        return buildIndex == 0 ? "Boot" : buildIndex == 1 ? "Game" : "";
    }
    int BuildIndexOf(std::string_view name) const override
    {
        // An unknown name maps to -1, which lies outside the valid range of 0 to SceneCount() - 1.
        return name == "Boot" ? 0 : name == "Game" ? 1 : -1;
    }
    bool Populate(Scene& scene) override
    {
        // An empty scene is still a success: true does not mean that objects were made.
        if (scene.Name() != "Game")
            return true;
        GameObject* manager = GameObject::Create("Manager");
        // Attached deferred, so that creation callbacks need not run while the hierarchy is half
        // built. The first test expects them parent first, "m" before "h".
        manager->AttachComponentDeferred(std::make_unique<RecordingComponent>("m"));
        GameObject* hud = GameObject::Create("Hud", &manager->GetTransform());
        hud->AttachComponentDeferred(std::make_unique<RecordingComponent>("h"));
        return true;
    }
};

class SceneManagerTest : public coretest::CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // The manager gets the address of a fixture member, so the source lives no longer than the
        // test object.
        SceneManager::SetSource(&source);
    }
    static Strings& Journal() { return RecordingComponent::Journal(); }
    TestSource source;
};

TEST_F(SceneManagerTest, SingleLoadReplacesScenesButKeepsKeptAliveObjects)
{
    SceneManager::LoadScene(0);
    GameObject* sdk = GameObject::Create("Sdk");
    sdk->AddComponent<RecordingComponent>("sdk");
    GameObject::KeepAcrossLoads(sdk);
    Ref<GameObject> bootObject(GameObject::Create("BootOnly"));
    Ref<GameObject> sdkRef(sdk);
    SceneManager::SceneLoaded().Add([](Scene* s) { Journal().push_back("loaded " + s->Name()); });
    // Drops the callbacks caused by setting up "sdk", so that the journal holds just what the load
    // triggers.
    Journal().clear();

    Scene* game = SceneManager::LoadScene("Game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(SceneManager::ActiveScene(), game);
    EXPECT_EQ(game->BuildIndex(), 1);
    EXPECT_FALSE(bootObject);
    EXPECT_TRUE(sdkRef);
    EXPECT_EQ(sdk->GetScene(), SceneManager::PersistentScene());
    EXPECT_EQ(SceneManager::LoadedScenes(), std::vector<Scene*>{game});
    // The loaded event comes after the creation and enable callbacks of the new objects but before
    // their OnStart, which waits for a frame.
    EXPECT_EQ(Journal(), (Strings{"m.OnCreate", "m.OnEnable", "h.OnCreate", "h.OnEnable", "loaded Game"}));

    Runtime::Frame(1.0f / 120.0f);
    // "sdk" had not seen a frame before the load, so its OnStart is still due and comes ahead of
    // the two new ones.
    EXPECT_EQ(RecordingComponent::Entries("OnStart"), (Strings{"sdk.OnStart", "m.OnStart", "h.OnStart"}));
    EXPECT_EQ(GameObject::FindAll<RecordingComponent>(true).size(), 3u);
    EXPECT_NE(GameObject::Find("Manager/Hud"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed)
{
    auto operation = SceneManager::LoadSceneAsync("Game");
    ASSERT_NE(operation, nullptr);
    // Must be set before the first frame, or the load could finish inside the loop below.
    operation->SetAllowSceneActivation(false);
    int completed = 0;
    operation->completed = [&](AsyncOperation& op)
    {
        ++completed;
        EXPECT_TRUE(op.IsDone());
    };
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i)
    {
        Runtime::Frame(1.0f / 120.0f);
        progress.push_back(operation->Progress());
    }
    // Three frames raise the progress by 0.3 each, and the other three leave it at 0.9 because
    // activation is withheld.
    EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(GameObject::Find("Manager"), nullptr);

    operation->SetAllowSceneActivation(true);
    Runtime::Frame(1.0f / 120.0f);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_NE(GameObject::Find("Manager"), nullptr);
    // More frames must not report the completion a second time.
    Runtime::RunFrames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(SceneManagerTest, UnknownScenesAreErrors)
{
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::LoadScene(7), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("there is no scene named 'Nowhere'"));
    EXPECT_TRUE(log.Contains("there is no scene with build index 7"));
}

TEST_F(SceneManagerTest, AdditiveLoadAndUnload)
{
    GameObject* loose = GameObject::Create("Loose");  // no scene yet: an "Untitled" one is made
    ASSERT_NE(loose->GetScene(), nullptr);
    EXPECT_EQ(loose->GetScene()->Name(), "Untitled");
    Scene* untitled = loose->GetScene();

    Scene* game = SceneManager::LoadScene("Game", LoadSceneMode::Additive);
    ASSERT_NE(game, nullptr);
    // An additive load leaves the active scene as it was, unlike the single load above.
    EXPECT_EQ(SceneManager::ActiveScene(), untitled);
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 2u);
    // "Hud" is a child of "Manager", so the scene has one root although it has two objects.
    EXPECT_EQ(game->RootObjects().size(), 1u);

    // Taken before the unload, so that the reference can show that the object is gone.
    Ref<GameObject> manager(GameObject::Find("Manager"));
    SceneManager::UnloadScene(game);
    EXPECT_FALSE(manager);
    EXPECT_EQ(SceneManager::LoadedScenes(), std::vector<Scene*>{untitled});
    EXPECT_EQ(RecordingComponent::Entries("OnDestroy"), (Strings{"m.OnDestroy", "h.OnDestroy"}));
    Runtime::Frame(1.0f / 120.0f);
}

}  // namespace
