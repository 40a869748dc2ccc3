// The upgrade showcase: the camera and the menu come back after a showcase however it ends, and a
// showcase that replaces a running one remembers the camera's own priority.
#include "game/upgrades/UpgradeEffect.h"

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "game/run/GameManager.h"
#include "tests/game/support/WalletFixture.h"

namespace metatest
{
namespace
{

// Runs showcases as the slingshot does: a new one stops the running one first.
class ShowcaseRunner : public engine::Component
{
public:
    void Start(const game::UpgradeEffect& effect, std::function<void()> onActivate)
    {
        StopRoutine(running);
        running = StartRoutine(game::UpgradeEffect::Play(effect, std::move(onActivate), {}, nullptr));
    }
    void Stop() { StopRoutine(running); }
    engine::RoutineHandle running;
};

class UpgradeEffectTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        auto* run = Make("Run")->AddComponent<game::GameManager>();
        menu = Make("Menu");
        run->menuObjects.push_back(menu);
        engine::GameObject* cameraObject = Make("ShowcaseCamera");
        camera = cameraObject->AddComponent<engine::VirtualCamera>();
        camera->SetPriority(10);
        cameraObject->SetActive(false);
        effect.showcaseCamera = cameraObject;
        runner = Make("Runner")->AddComponent<ShowcaseRunner>();
        Frames(1);
    }
    void ExpectRestored(const char* when)
    {
        EXPECT_TRUE(menu->ActiveSelf()) << when;
        EXPECT_FALSE(camera->GetGameObject().ActiveSelf()) << when;
        EXPECT_EQ(camera->Priority(), 10) << when;
    }
    void ExpectShowing(const char* when)
    {
        EXPECT_FALSE(menu->ActiveSelf()) << when;
        EXPECT_TRUE(camera->GetGameObject().ActiveSelf()) << when;
        EXPECT_EQ(camera->Priority(), game::UpgradeEffect::SHOWCASE_PRIORITY) << when;
    }

    engine::GameObject* menu = nullptr;
    engine::VirtualCamera* camera = nullptr;
    game::UpgradeEffect effect;
    ShowcaseRunner* runner = nullptr;
};

TEST_F(UpgradeEffectTest, AFullShowcaseSwitchesOverHalfASecondInAndRestoresAtTheEnd)
{
    int activated = 0;
    runner->Start(effect, [&] { ++activated; });
    ExpectShowing("at the start");
    Frames(55);
    EXPECT_EQ(activated, 0);
    Frames(10);
    EXPECT_EQ(activated, 1);
    Frames(230);  // 0.5 + 2 s in all
    ExpectShowing("before the end");
    Frames(10);
    ExpectRestored("after the end");
}

TEST_F(UpgradeEffectTest, AShowcaseStoppedEarlyRestoresAtOnce)
{
    runner->Start(effect, nullptr);
    Frames(24);
    runner->Stop();
    ExpectRestored("stopped before the switch-over");

    runner->Start(effect, nullptr);
    Frames(120);
    engine::Object::Destroy(&runner->GetGameObject());  // the owner goes away mid-showcase
    ExpectRestored("owner destroyed");
}

TEST_F(UpgradeEffectTest, AReplacingShowcaseRemembersTheCamerasOwnPriority)
{
    int activated = 0;
    runner->Start(effect, [&] { ++activated; });
    Frames(24);
    runner->Start(effect, [&] { ++activated; });  // a second upgrade within the first showcase
    ExpectShowing("replaced");
    Frames(400);
    EXPECT_EQ(activated, 1);  // the first one never switched over
    ExpectRestored("after the second");
}

}  // namespace
}  // namespace metatest
