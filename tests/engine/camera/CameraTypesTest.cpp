/*
 * Builds a small tree with a rig, a chase camera with its offset and a car to follow, writes it to
 * scene text, ends the world and reads the text back. The types are registered before writing and
 * stay in use for the read. The values are then compared on components looked up by name in the
 * new tree.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraTypes.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraOffset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/SceneWriter.h"

using namespace engine;

namespace
{

// The scene values of the rig and the virtual cameras, references to targets included, survive a file.
TEST(CameraTypesTest, RigAndVirtualCamerasRoundTripThroughASceneFile)
{
    Runtime::Shutdown();
    RegisterSceneTypes();
    RegisterCameraTypes();

    GameObject* root = GameObject::Create("Cameras");
    GameObject* car = GameObject::Create("Car", &root->GetTransform());
    GameObject* main = GameObject::Create("Main", &root->GetTransform());
    main->AddComponent<CameraRig>()->SetDefaultBlendTime(0.75f);
    GameObject* chase = GameObject::Create("Chase", &root->GetTransform());
    auto* vcam = chase->AddComponent<VirtualCamera>();
    vcam->SetPriority(100);
    vcam->follow = &car->GetTransform();
    vcam->fieldOfView = 70;
    chase->AddComponent<VirtualCameraOffset>()->offset = {0, 1, 0};
    const std::string text = SceneWriter::Write({root}, "cameras");
    // Ends the first world, so what is checked below can come from the text alone. The pointers
    // taken above must not be used after this.
    Runtime::Shutdown();

    const SceneReader::Result result =
        SceneReader::Read(nlohmann::ordered_json::parse(text), "cameras", nullptr);
    // Stops here on a read error, with the scene text as the message, before the roots are
    // touched.
    ASSERT_EQ(result.errors, 0) << text;
    GameObject* read = result.roots.at(0);
    read->RunDeferredCreation();
    Transform& t = read->GetTransform();
    auto* rig = t.Find("Main")->GetGameObject().GetComponent<CameraRig>();
    auto* readCam = t.Find("Chase")->GetGameObject().GetComponent<VirtualCamera>();
    auto* offset = t.Find("Chase")->GetGameObject().GetComponent<VirtualCameraOffset>();
    ASSERT_TRUE(rig && readCam && offset);
    EXPECT_FLOAT_EQ(rig->DefaultBlendTime(), 0.75f);
    EXPECT_EQ(readCam->Priority(), 100);
    // The reference must lead to the Car of the tree just read, as the transform it was set to
    // went away with the first world.
    EXPECT_EQ(readCam->follow.Get(), t.Find("Car"));
    EXPECT_FLOAT_EQ(readCam->fieldOfView, 70);
    EXPECT_EQ(offset->offset, Vector3(0, 1, 0));
    Runtime::Shutdown();
}

}  // namespace
