#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

using namespace engine;

namespace
{

class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Runtime::Shutdown();
        Input::Reset();
        Input::State().SetScreenSize(800, 600);
        GameObject* object = GameObject::Create("Camera");
        object->GetTransform().SetPosition({1, 2, 3});
        object->GetTransform().SetEulerAngles({0, 90, 0});  // looking along +X
        camera = object->AddComponent<Camera>();
        camera->fieldOfView = 90;  // tan(45) = 1: the screen's top edge is as high as it is deep
    }
    void TearDown() override
    {
        Runtime::Shutdown();
        Input::Reset();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldToScreenGivesPixelsFromBottomLeftAndDepthAlongTheView)
{
    struct Case
    {
        Vector3 world;
        Vector3 screen;
    };
    const Case cases[] = {
        {{11, 2, 3}, {400, 300, 10}},                     // straight ahead: the centre, depth 10
        {{11, 12, 3}, {400, 600, 10}},                    // as high as deep: the top edge
        {{11, 2, 3 - 10 * 4.0f / 3.0f}, {800, 300, 10}},  // the right edge is towards -Z
        {{1, 2, 3}, {400, 300, 0}},                       // at the eye: depth 0, clamped to the centre
        {{-9, 2, 3}, {400, 300, -10}},                    // behind: negative depth
    };
    Input::Update();  // the injected screen size becomes this frame's
    for (const Case& c : cases)
    {
        const Vector3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    }
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen)
{
    Input::Update();
    const Vector3 screens[] = {{0, 0, 1}, {400, 300, 5}, {800, 600, 20}, {123.5f, 456.25f, 2.5f}};
    for (const Vector3& screen : screens)
    {
        const Vector3 world = camera->ScreenToWorldPoint(screen);
        const Vector3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
        EXPECT_NEAR(back.z, screen.z, 1e-4f);
    }
}

// A 2 m cube shown by a child of the object, so the rectangle must come from the children's meshes.
TEST_F(CameraTest, ScreenRectOfCoversTheChildrensMeshesInFrontOfTheCamera)
{
    auto cube = std::make_shared<Mesh>();
    cube->vertices = {{-1, -1, -1}, {1, 1, 1}};
    cube->RecalculateBounds();
    struct Case
    {
        const char* what;
        Vector3 at;
        bool shows;
        Rect rect;
    };
    const float near = 300.0f / 9.0f;  // the near face is 9 m deep: 1 m shows as 300 / 9 pixels
    const Case cases[] = {
        {"ahead", {11, 2, 3}, true, Rect::MinMaxRect(400 - near, 300 - near, 400 + near, 300 + near)},
        {"behind", {-9, 2, 3}, false, {}},
        {"around the eye", {1, 2, 3}, true, {0, 0, 800, 600}},
    };
    Input::Update();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GameObject* object = GameObject::Create("Shown");
        GameObject* child = GameObject::Create("Part");
        child->GetTransform().SetParent(&object->GetTransform(), false);
        child->AddComponent<MeshFilter>()->SetSharedMesh(cube);
        GameObject* hidden =
            GameObject::Create("Hidden");  // far off to the side; inactive, so it adds nothing
        hidden->GetTransform().SetParent(&object->GetTransform(), false);
        hidden->GetTransform().SetLocalPosition({0, 0, 6});
        hidden->AddComponent<MeshFilter>()->SetSharedMesh(cube);
        hidden->SetActive(false);
        object->GetTransform().SetPosition(c.at);

        Rect rect;
        ASSERT_EQ(camera->ScreenRectOf(*object, rect), c.shows);
        if (!c.shows)
            continue;
        EXPECT_NEAR(rect.XMin(), c.rect.XMin(), 1e-2f);
        EXPECT_NEAR(rect.YMin(), c.rect.YMin(), 1e-2f);
        EXPECT_NEAR(rect.XMax(), c.rect.XMax(), 1e-2f);
        EXPECT_NEAR(rect.YMax(), c.rect.YMax(), 1e-2f);
    }
}

}  // namespace
