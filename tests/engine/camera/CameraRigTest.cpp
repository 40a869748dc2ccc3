#include <gtest/gtest.h>

#include <functional>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraOffset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace
{

constexpr float kFrame = 1.0f / 120.0f;

// Runs a callback in its update or late update of one chosen frame, as game code switching cameras does.
class FrameAction : public Component
{
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

protected:
    void OnUpdate() override
    {
        if (onUpdate)
            std::exchange(onUpdate, nullptr)();
    }
    void OnLateUpdate() override
    {
        if (onLateUpdate)
            std::exchange(onLateUpdate, nullptr)();
    }
};

// The game's "cut now, restore the blend after one frame" routine.
Routine RestoreBlendAfterFrame(CameraRig* rig, float blend)
{
    co_await WaitFrame{};
    rig->SetDefaultBlendTime(blend);
}

class CameraRigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Runtime::Shutdown();
        GameObject* main = GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        camera = main->AddComponent<Camera>();
        rig = main->AddComponent<CameraRig>();
        action = GameObject::Create("Action")->AddComponent<FrameAction>();
    }
    void TearDown() override { Runtime::Shutdown(); }

    VirtualCamera* MakeVirtual(const char* name, const Vector3& position, int priority, bool active = true)
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(position);
        auto* vcam = object->AddComponent<VirtualCamera>();
        vcam->SetPriority(priority);
        object->SetActive(active);
        return vcam;
    }
    Vector3 View() const { return camera->GetTransform().Position(); }

    Camera* camera = nullptr;
    CameraRig* rig = nullptr;
    FrameAction* action = nullptr;
};

TEST_F(CameraRigTest, HighestPriorityGoesLiveAndTiesGoToTheLastActivated)
{
    rig->SetDefaultBlendTime(0);
    VirtualCamera* low = MakeVirtual("Low", {1, 0, 0}, 10);
    VirtualCamera* high = MakeVirtual("High", {2, 0, 0}, 20);
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(rig->LiveCamera(), high);
    EXPECT_EQ(View(), Vector3(2, 0, 0));

    low->SetPriority(30);  // a priority change alone hands over
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(rig->LiveCamera(), low);

    high->SetPriority(30);  // equal now: the one activated last (High) wins
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(rig->LiveCamera(), high);

    low->GetGameObject().SetActive(false);  // re-activating Low makes it the most recent
    low->GetGameObject().SetActive(true);
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(rig->LiveCamera(), low);
    EXPECT_EQ(View(), Vector3(1, 0, 0));

    low->GetGameObject().SetActive(false);  // hiding the live camera hands back
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(rig->LiveCamera(), high);
}

TEST_F(CameraRigTest, SwitchIsSeenInTheSameFrameAsACutOrAsTheStartOfABlend)
{
    struct Case
    {
        const char* name;
        bool inLateUpdate;
        float blendAtSwitch;
    };
    const Case cases[] = {
        {"cut from update", false, 0.0f},
        {"cut from late update", true, 0.0f},
        {"blend from update", false, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        rig->SetDefaultBlendTime(2.0f);
        VirtualCamera* driving = MakeVirtual("Driving", {0, 0, 0}, 10);
        VirtualCamera* menu = MakeVirtual("Menu", {10, 0, 0}, 10, false);
        Runtime::RunFrames(1, kFrame);  // the first live camera is cut to
        ASSERT_EQ(View(), Vector3(0, 0, 0));

        auto switchCameras = [&]
        {
            driving->GetGameObject().SetActive(false);
            rig->SetDefaultBlendTime(c.blendAtSwitch);
            action->StartRoutine(RestoreBlendAfterFrame(rig, 2.0f));
            menu->GetGameObject().SetActive(true);
        };
        (c.inLateUpdate ? action->onLateUpdate : action->onUpdate) = switchCameras;
        Runtime::RunFrames(1, kFrame);
        EXPECT_EQ(rig->LiveCamera(), menu);
        if (c.blendAtSwitch == 0.0f)
        {
            EXPECT_EQ(View(), Vector3(10, 0, 0));
            EXPECT_FALSE(rig->IsBlending());
        }
        else
        {
            EXPECT_EQ(View(), Vector3(0, 0, 0));  // a blend starts from the pose on screen
            Runtime::RunFrames(120, kFrame);      // half of the blend: smoothstep(0.5) = 0.5
            EXPECT_NEAR(View().x, 5.0f, 0.1f);
            Runtime::RunFrames(121, kFrame);
            EXPECT_EQ(View(), Vector3(10, 0, 0));
        }
        Runtime::RunFrames(1, kFrame);
        EXPECT_FLOAT_EQ(rig->DefaultBlendTime(), 2.0f);  // restored one frame later
    }
}

TEST_F(CameraRigTest, WithEveryVirtualCameraOffTheViewKeepsItsLastPose)
{
    rig->SetDefaultBlendTime(0);
    VirtualCamera* only = MakeVirtual("Only", {3, 4, 5}, 10);
    Runtime::RunFrames(1, kFrame);
    only->GetGameObject().SetActive(false);
    Runtime::RunFrames(3, kFrame);
    EXPECT_EQ(rig->LiveCamera(), nullptr);
    EXPECT_EQ(View(), Vector3(3, 4, 5));

    // The next camera after none is cut to even with a blend time: there is nothing to blend from.
    rig->SetDefaultBlendTime(2);
    MakeVirtual("Next", {-1, 0, 0}, 10);
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(View(), Vector3(-1, 0, 0));
}

TEST_F(CameraRigTest, FollowLookAtLensAndOffsetShapeTheView)
{
    rig->SetDefaultBlendTime(0);
    GameObject* car = GameObject::Create("Car");
    car->GetTransform().SetPosition({10, 0, 0});
    car->GetTransform().SetEulerAngles({0, 90, 0});  // facing +X
    VirtualCamera* chase = MakeVirtual("Chase", {0, 0, 0}, 10);
    chase->follow = &car->GetTransform();
    chase->lookAt = &car->GetTransform();
    chase->followOffset = {0, 2, -5};  // behind and above, in the car's heading
    chase->fieldOfView = 75;
    Runtime::RunFrames(1, kFrame);
    EXPECT_EQ(View(), Vector3(5, 2, 0));
    EXPECT_EQ(camera->GetTransform().Forward(), (Vector3(5, -2, 0)).Normalized());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 75);
    EXPECT_EQ(chase->GetTransform().Position(), Vector3(5, 2, 0));

    auto* offset = chase->GetGameObject().AddComponent<VirtualCameraOffset>();
    offset->offset = {1, 0, 0};  // one metre to the camera's right, which faces +X: towards -Z
    Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(View(), Vector3(5, 2, -1));
    EXPECT_EQ(chase->GetTransform().Position(), Vector3(5, 2, 0));  // the offset does not pile up
}

TEST_F(CameraRigTest, RigOfMainCameraFollowsTheMainCameraLookup)
{
    EXPECT_EQ(CameraRig::OfMainCamera(), rig);
    camera->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(CameraRig::OfMainCamera(), nullptr);

    GameObject* other = GameObject::Create("Other");
    Camera* untagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), untagged);  // no tagged camera: the first enabled one
    camera->GetGameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), camera);  // the tagged one wins
}

}  // namespace
