// The boot gate: the bar fills with game time, holds at its first value above 0.6 until the SDK is up,
// never shows more than 0.8, and the game scene activates only once the SDK is up and the privacy key is
// set, seen the frame it is written, saved or not.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/SettingsStore.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/boot/LoadingScreen.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"

namespace boottest
{
namespace
{

constexpr float kFrame = 1.0f / 120.0f;

// "Boot" (filled by the test) and "Game" (one marker object).
class TwoScenes : public engine::ISceneSource
{
public:
    int SceneCount() const override { return 2; }
    std::string SceneName(int buildIndex) const override
    {
        return buildIndex == 0 ? "Boot" : buildIndex == 1 ? "Game" : "";
    }
    int BuildIndexOf(std::string_view name) const override
    {
        return name == "Boot" ? 0 : name == "Game" ? 1 : -1;
    }
    bool Populate(engine::Scene& scene) override
    {
        if (scene.Name() == "Game")
            engine::GameObject::Create("GameMarker");
        return true;
    }
};

class LoadingScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        tarvel::Settings::SetInstance(std::make_shared<tarvel::Settings>());
        engine::SceneManager::SetSource(&source);
    }
    void TearDown() override
    {
        tarvel::Tarvel::Reset();
        engine::Runtime::Shutdown();
        engine::SettingsStore::Install(std::move(previousStore));
    }

    // The boot scene: the gate with its bar.
    void Boot()
    {
        engine::SceneManager::LoadScene(0);
        engine::GameObject* bar = engine::GameObject::Create("Bar");
        bar->AddComponent<engine::RectTransform>();
        slider = bar->AddComponent<engine::Slider>();
        screen = engine::GameObject::Create("Loading")->AddComponent<game::LoadingScreen>();
        screen->slider = slider;
    }
    static bool GameActive() { return engine::GameObject::Find("GameMarker") != nullptr; }
    // Runs frames until the bar stops moving or passes 0.8; returns the frames run.
    int FramesUntilSettled(int limit = 400)
    {
        float last = -1.0f;
        for (int i = 0; i < limit; ++i)
        {
            engine::Runtime::Frame(kFrame);
            if (screen->Progress() > game::LoadingScreen::kMaxProgress || screen->Progress() == last)
                return i + 1;
            last = screen->Progress();
        }
        return limit;
    }
    void Frames(int count, float frame = kFrame)
    {
        for (int i = 0; i < count; ++i)
            engine::Runtime::Frame(frame);
    }

    TwoScenes source;
    engine::Slider* slider = nullptr;
    game::LoadingScreen* screen = nullptr;
    std::unique_ptr<engine::SettingsStore> previousStore;
};

TEST_F(LoadingScreenTest, WithoutTheSdkTheBarHoldsJustAboveTheHoldValueAndTheGameNeverActivates)
{
    engine::SettingsStore::Current().SetInt("TarvelGDPR", 1);
    Boot();
    FramesUntilSettled();
    const float held = screen->Progress();
    EXPECT_GT(held, game::LoadingScreen::kHoldProgress);
    EXPECT_LE(held, game::LoadingScreen::kHoldProgress + kFrame + 1e-5f);
    Frames(600);
    EXPECT_EQ(screen->Progress(), held);
    EXPECT_FLOAT_EQ(slider->Value(), held);
    ASSERT_TRUE(screen->Operation());
    EXPECT_FALSE(screen->Operation()->IsDone());
    EXPECT_FALSE(GameActive());
}

TEST_F(LoadingScreenTest, ALongFirstFrameCannotJumpTheBar)
{
    Boot();
    Frames(1, 2.0f);
    EXPECT_LE(screen->Progress(), engine::Time::MaxDeltaTime() + 1e-6f);
    EXPECT_GT(screen->Progress(), 0.0f);
}

TEST_F(LoadingScreenTest, TheBarResumesWhenTheSdkIsUpAndShowsAtMostTheCeiling)
{
    engine::SettingsStore::Current().SetInt("TarvelGDPR", 1);  // accepted at an earlier launch
    Boot();
    FramesUntilSettled();
    ASSERT_LT(screen->Progress(), game::LoadingScreen::kMaxProgress);
    tarvel::Tarvel::Initialize();
    Frames(3);
    ASSERT_TRUE(tarvel::Tarvel::IsInitialized());
    while (!GameActive() && engine::Time::FrameCount() < 2000)
    {
        engine::Runtime::Frame(kFrame);
        if (!engine::GameObject::Find("Loading"))
            slider = nullptr;  // the boot scene went with the activation
        if (slider)
        {
            EXPECT_LE(slider->Value(), game::LoadingScreen::kMaxProgress);
        }
    }
    EXPECT_TRUE(GameActive()) << "activation follows as soon as the bar passes 0.8";
}

TEST_F(LoadingScreenTest, TheGateWaitsForThePrivacyKeyAndSeesItTheFrameItIsWritten)
{
    tarvel::Tarvel::Initialize();
    Boot();
    Frames(3);
    ASSERT_TRUE(tarvel::Tarvel::IsInitialized());
    // With the SDK up the bar runs straight past 0.8 in about 0.8 s of frames.
    const int frames = FramesUntilSettled();
    EXPECT_NEAR(frames, 96, 3);
    EXPECT_FLOAT_EQ(slider->Value(), game::LoadingScreen::kMaxProgress);
    Frames(300);
    EXPECT_FALSE(GameActive()) << "no acceptance, no game";

    engine::SettingsStore::Current().SetInt("TarvelGDPR", 1);  // written, not saved
    ASSERT_TRUE(engine::SettingsStore::Current().IsDirty());
    Frames(3);
    EXPECT_TRUE(GameActive());
}

}  // namespace
}  // namespace boottest
