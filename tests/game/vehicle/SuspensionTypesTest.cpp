// The vehicle module's new parts as the car template stores them: every field a template sets must
// survive a write and a read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/fx/FxTypes.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/SceneWriter.h"
#include "engine/ui/UiTypes.h"
#include "game/ragdoll/RagdollTypes.h"
#include "game/run/RunTypes.h"
#include "game/surfaces/SurfacesTypes.h"
#include "game/vehicle/DunvelSuspension.h"
#include "game/vehicle/GetReference.h"
#include "game/vehicle/GravityCustom.h"
#include "game/vehicle/InputManager_Dunvel.h"
#include "game/vehicle/SkidMarks.h"
#include "game/vehicle/VehicleTypes.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;

// Registers the component types of the engine and game modules before each test, since the scene
// writer and reader work through registered types.
class SuspensionTypesTest : public CarFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the registrations then complete before a test
        // writes or reads anything.
        CarFixture::SetUp();
        RegisterSceneTypes();
        RegisterUiTypes();
        RegisterFxTypes();
        game::RegisterRunTypes();
        game::RegisterVehicleTypes();
        game::RegisterSurfacesTypes();
        game::RegisterRagdollTypes();
    }
};

// Builds a car by hand, writes it to text, discards it, and reads the text back. Plain values,
// lists and references between components are then compared with what was set.
TEST_F(SuspensionTypesTest, CarPartsRoundTripThroughATemplateFile)
{
    GameObject& car = *GameObject::Create("Car");
    car.AddComponent<RigidBody>();
    auto* written = car.AddComponent<game::carController>();
    car.AddComponent<game::GravityCustom>()->gravity = -20.0f;
    auto* bridge = car.AddComponent<game::InputManager_Dunvel>();
    bridge->carController = written;
    // The actions are named before the default bindings are added, otherwise there would be no
    // bindings to store.
    bridge->accelerateAction.SetName("Accelerate");
    bridge->steerAction.SetName("Steer");
    bridge->brakeAction.SetName("Brake");
    bridge->AddDefaultKeyboardBindings();
    // Keyboard steering is on unless switched off, so a field lost on the way would come back as
    // true and be noticed.
    bridge->keyboardSteer = false;
    car.AddComponent<game::GetReference>()->gearShifts = {{1, 0.2f}, {2, 0.45f}};
    GameObject* mount = GameObject::Create("Mount", &car.GetTransform());
    GameObject* wheel = GameObject::Create("Wheel", &mount->GetTransform());
    wheel->AddComponent<SphereCollider>()->SetRadius(0.45f);
    auto* suspension = mount->AddComponent<game::DunvelSuspension>();
    suspension->wheel = &wheel->GetTransform();
    suspension->carRigidBody = car.GetComponent<RigidBody>();
    suspension->springStrength = 30000.0f;
    suspension->groundLayer = 1 << 3;
    // Deliberately not sorted by level. The suspension takes the last reached entry in list order,
    // so at car level 15 this table gives 0.5, while a sorted copy would give 0.55. The order
    // therefore has to survive too.
    suspension->wheelRadiusLevels = {{10, 0.55f}, {1, 0.5f}};
    // The mark sits two levels below the wheel because it looks for the sphere collider on its
    // grandparent.
    GameObject* holder = GameObject::Create("Holder", &wheel->GetTransform());
    GameObject* skidObject = GameObject::Create("Skid", &holder->GetTransform());
    skidObject->AddComponent<TrailRenderer>();
    skidObject->AddComponent<game::SkidMarks>()->carController = written;
    // Only the root is passed; the mount, wheel and skid objects are reached through the
    // hierarchy.
    const std::string text = SceneWriter::Write({&car}, "car");
    // Taken before the shutdown, because the bridge must not be used after it.
    const size_t brakeBindings = bridge->brakeAction.Bindings().size();
    Runtime::Shutdown();

    const SceneReader::Result result = SceneReader::Read(nlohmann::ordered_json::parse(text), "car", nullptr);
    // A failure prints the whole written text, which shows whether the writer or the reader lost
    // the data.
    ASSERT_EQ(result.errors, 0) << text;
    ASSERT_EQ(result.roots.size(), 1u);
    GameObject* read = result.roots[0];
    // Finishes the creation steps the reader put off, before any component is examined.
    read->RunDeferredCreation();

    auto* controller = read->GetComponent<game::carController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(read->GetComponent<game::GravityCustom>()->gravity, -20.0f);
    auto* readBridge = read->GetComponent<game::InputManager_Dunvel>();
    // The reference must lead to the newly read controller in the same tree, not just be non-null.
    EXPECT_EQ(readBridge->carController.Get(), controller);
    EXPECT_EQ(readBridge->brakeAction.Name(), "Brake");
    EXPECT_EQ(readBridge->brakeAction.Bindings().size(), brakeBindings);
    EXPECT_EQ(readBridge->steerAction.Bindings().size(), 3u);  // the composite and its two parts
    EXPECT_FALSE(readBridge->keyboardSteer);
    const auto& gears = read->GetComponent<game::GetReference>()->gearShifts;
    // Stops the test on a wrong size, so that the index below stays in range.
    ASSERT_EQ(gears.size(), 2u);
    EXPECT_FLOAT_EQ(gears[1].ShiftAt, 0.45f);

    Transform* readWheel = read->GetTransform().Find("Mount/Wheel");
    ASSERT_NE(readWheel, nullptr);
    // Mount can be dereferenced without its own check, because finding Mount/Wheel above proves
    // that it exists.
    auto* readSuspension =
        read->GetTransform().Find("Mount")->GetGameObject().GetComponent<game::DunvelSuspension>();
    ASSERT_NE(readSuspension, nullptr);
    EXPECT_EQ(readSuspension->wheel.Get(), readWheel);
    EXPECT_EQ(readSuspension->carRigidBody.Get(), read->GetComponent<RigidBody>());
    EXPECT_FLOAT_EQ(readSuspension->springStrength, 30000.0f);
    // The value is a layer mask, so layer 3 is stored as 8.
    EXPECT_EQ(readSuspension->groundLayer, 1 << 3);
    ASSERT_EQ(readSuspension->wheelRadiusLevels.size(), 2u);
    EXPECT_EQ(readSuspension->wheelRadiusLevels[0].level, 10);
    EXPECT_FLOAT_EQ(readSuspension->wheelRadiusLevels[1].radius, 0.5f);

    auto* skid =
        read->GetTransform().Find("Mount/Wheel/Holder/Skid")->GetGameObject().GetComponent<game::SkidMarks>();
    ASSERT_NE(skid, nullptr);
    EXPECT_EQ(skid->carController.Get(), controller);
    // The mark lies 0.03 above the bottom of the wheel's sphere: 0.03 - 0.45 = -0.42.
    EXPECT_NEAR(skid->GetTransform().LocalPosition().y, 0.03f - 0.45f, 1e-6f);  // read before the strip
}

}  // namespace
}  // namespace cartest
