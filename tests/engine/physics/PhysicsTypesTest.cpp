/*
 * Writes a small ragdoll to scene text, clears the world, reads the text back and compares the
 * joint, then looks up force modes by name and by value. The types have to be registered before
 * the writer runs, and the original objects have to be gone before the reader's results are
 * checked.
 */
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneTypes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/SceneWriter.h"

using namespace engine;

namespace
{

// A ragdoll limb's joint keeps its limits and its body reference through a scene file; force modes are
// named in files.
TEST(PhysicsTypesTest, CharacterJointsRoundTripThroughASceneFileAndForceModesHaveNames)
{
    // This is a plain test without the physics fixture, so it clears the runtime itself at the
    // start and after the scene part.
    Runtime::Shutdown();
    RegisterSceneTypes();
    RegisterPhysicsTypes();

    GameObject* root = GameObject::Create("Ragdoll");
    GameObject* pelvis = GameObject::Create("Pelvis", &root->GetTransform());
    pelvis->AddComponent<RigidBody>();
    GameObject* spine = GameObject::Create("Spine", &root->GetTransform());
    spine->AddComponent<RigidBody>();
    auto* joint = spine->AddComponent<CharacterJoint>();
    joint->connectedBody = pelvis->GetComponent<RigidBody>();
    joint->anchor = Vector3(0, -0.2f, 0);
    joint->swing1Limit = 45.0f;
    joint->lowTwistLimit = -30.0f;
    const std::string text = SceneWriter::Write({root}, "ragdoll");
    // With the originals gone, what is found below can only have come from the text.
    Runtime::Shutdown();

    const SceneReader::Result result =
        SceneReader::Read(nlohmann::ordered_json::parse(text), "ragdoll", nullptr);
    // On failure the whole scene text is printed, and the test stops before roots.at(0) is used.
    ASSERT_EQ(result.errors, 0) << text;
    GameObject* read = result.roots.at(0);
    read->RunDeferredCreation();
    Transform& t = read->GetTransform();
    auto* readJoint = t.Find("Spine")->GetGameObject().GetComponent<CharacterJoint>();
    ASSERT_NE(readJoint, nullptr);
    // The reference must lead to the newly read Pelvis, a sibling reached through the common root,
    // and not to the old body.
    EXPECT_EQ(readJoint->connectedBody.Get(), t.Find("Pelvis")->GetGameObject().GetComponent<RigidBody>());
    EXPECT_EQ(readJoint->anchor, Vector3(0, -0.2f, 0));
    EXPECT_FLOAT_EQ(readJoint->swing1Limit, 45.0f);
    EXPECT_FLOAT_EQ(readJoint->lowTwistLimit, -30.0f);
    Runtime::Shutdown();

    const EnumInfo* modes = TypeRegistry::FindEnum<ForceMode>();
    ASSERT_NE(modes, nullptr);
    // Starts at -1 so that a parse that reports success without storing a value is noticed.
    int64_t value = -1;
    EXPECT_TRUE(modes->TryParse("VelocityChange", value));
    EXPECT_EQ(value, static_cast<int64_t>(ForceMode::VelocityChange));
    EXPECT_EQ(modes->GetName(static_cast<int64_t>(ForceMode::Impulse)), "Impulse");
}

}  // namespace
