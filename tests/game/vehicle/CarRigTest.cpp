// The car rig: the registry of the current car, the HUD bridge that follows it and the camera binder.
#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ragdoll/RagdollOnCrash.h"
#include "game/surfaces/CarEffectsManager.h"
#include "game/vehicle/CameraCarBinder.h"
#include "game/vehicle/CarReference.h"
#include "game/vehicle/CarSeat.h"
#include "game/vehicle/CarUIBridge.h"
#include "game/vehicle/CarUpgradeStats.h"
#include "tests/game/support/CarFixture.h"

namespace cartest
{
namespace
{

using namespace engine;
using game::CarReference;
using game::CarUIBridge;

// Builds cars, a registry and a HUD bridge in code, so that each test can choose the order in
// which they appear. That order matters: the registry reads its car as it wakes, and the bridge
// binds at its start.
class CarRigTest : public CarFixture
{
protected:
    // A car template's parts: controller and body on the root, the rest on children, the seat deeper.
    static GameObject* CarWithParts(const char* name)
    {
        TestCar* car = Car();
        GameObject& root = car->GetGameObject();
        root.SetName(name);
        GameObject* body = GameObject::Create("Body", &root.GetTransform());
        // Kept off the root on purpose, as are the parts below: the registry has to search the
        // children to find them.
        body->AddComponent<game::RagdollOnCrash>();
        body->AddComponent<game::CarUpgradeStats>();
        GameObject::Create("Effects", &root.GetTransform())->AddComponent<game::CarEffectsManager>();
        GameObject* roof = GameObject::Create("Roof", &body->GetTransform());
        GameObject::Create("Seat", &roof->GetTransform())->AddComponent<game::CarSeat>();
        return &root;
    }
    static CarReference* Registry(GameObject* car)
    {
        GameObject* object = GameObject::Create("CarReference");
        // Inactive while it is filled in: on an active object the component would wake as soon as
        // it is added, find no carObject and cache from its own object instead.
        object->SetActive(false);
        auto* registry = object->AddComponent<CarReference>();
        registry->carObject = car;
        object->SetActive(true);  // created with its scene value set, as a scene load does
        return registry;
    }
    static CarUIBridge* Bridge()
    {
        // The object is active from the start, so the bridge becomes the current instance at once.
        // Binding waits for its start in the next step, which leaves time to set the widgets
        // below.
        auto* bridge = GameObject::Create("HUD")->AddComponent<CarUIBridge>();
        bridge->maxTimeFillImage = GameObject::Create("TimeBar")->AddComponent<Image>();
        bridge->speedFillImage = GameObject::Create("SpeedBar")->AddComponent<Image>();
        bridge->speedText = GameObject::Create("Speed")->AddComponent<Text>();
        bridge->airTimeText = GameObject::Create("AirTime")->AddComponent<Text>();
        bridge->maxTimeRotateImage = GameObject::Create("Needle");
        bridge->speedEffectObject = GameObject::Create("SpeedLines");
        bridge->fovCamera = GameObject::Create("DriveCamera")->AddComponent<VirtualCamera>();
        bridge->ragdollCamera = GameObject::Create("CrashCamera");
        return bridge;
    }
};

TEST_F(CarRigTest, RegistryCachesTheCarsPartsAndASecondRegistryRemovesItself)
{
    GameObject* car = CarWithParts("Car");
    CarReference* registry = Registry(car);
    ASSERT_EQ(CarReference::Instance.Get(), registry);
    EXPECT_EQ(registry->Car.Get(), &car->GetTransform());
    EXPECT_EQ(registry->CarRb.Get(), car->GetComponent<RigidBody>());
    EXPECT_EQ(registry->Controller.Get(), car->GetComponent<game::carController>());
    EXPECT_EQ(registry->Ragdoll.Get(), car->GetComponentInChildren<game::RagdollOnCrash>());
    EXPECT_EQ(registry->UpgradeStats.Get(), car->GetComponentInChildren<game::CarUpgradeStats>());
    EXPECT_EQ(registry->Effects.Get(), car->GetComponentInChildren<game::CarEffectsManager>());
    // The registry keeps the seat's transform, not the CarSeat component, and finds it three
    // levels below the root.
    EXPECT_EQ(registry->RiderSeat.Get(), car->GetTransform().Find("Body/Roof/Seat"));

    // The first registry keeps its place and the newcomer's whole object is marked for
    // destruction. The HUD bridge does the opposite: there the later one wins.
    CarReference* second = Registry(car);
    EXPECT_TRUE(second->GetGameObject().IsPendingDestroy());
    EXPECT_EQ(CarReference::Instance.Get(), registry);

    // Without a car set, the registry caches from its own object.
    Runtime::Shutdown();
    // Wakes with carObject unset. Car falls back to the object's own transform, while the parts
    // that object lacks stay empty.
    auto* own = GameObject::Create("Empty")->AddComponent<CarReference>();
    EXPECT_EQ(own->Car.Get(), &own->GetTransform());
    EXPECT_FALSE(own->Controller);
    EXPECT_FALSE(own->RiderSeat);
}

TEST_F(CarRigTest, SetCarBindsTheHudBeforeAnnouncingTheNewCar)
{
    CarReference* registry = Registry(CarWithParts("First"));
    CarUIBridge* bridge = Bridge();
    Step();  // the bridge's start binds the first car
    EXPECT_EQ(bridge->car.Get(), registry->Controller.Get());

    GameObject* next = CarWithParts("Second");
    auto* controller = next->GetComponent<game::carController>();
    bool boundWhenAnnounced = false;
    // Records what a listener sees at the moment of the announcement: the registry must already
    // hold the new controller, and that controller must already have its HUD text. The later
    // SetCar(nullptr) runs this again and turns the flag false, so the flag has to be checked
    // before that call.
    registry->OnCarChanged.Add(
        [&]
        {
            boundWhenAnnounced =
                registry->Controller.Get() == controller && controller->AirTimeText == bridge->airTimeText;
        });
    // Drops what setting up the first car wrote, since the messages are compared below as a
    // complete list.
    log.Clear();
    registry->SetCar(next);
    EXPECT_TRUE(boundWhenAnnounced);
    EXPECT_EQ(controller->maxTimeFillImage, bridge->maxTimeFillImage);
    EXPECT_EQ(controller->maxTimeRotateImage, bridge->maxTimeRotateImage);
    EXPECT_EQ(controller->speedFillImage, bridge->speedFillImage);
    EXPECT_EQ(controller->speedText, bridge->speedText);
    EXPECT_EQ(controller->speedEffectObject, bridge->speedEffectObject);
    EXPECT_EQ(controller->fovCamera, bridge->fovCamera);
    // The crash camera goes to the ragdoll on the car's child, not to the controller like the
    // other HUD parts.
    EXPECT_EQ(registry->Ragdoll->ragdollCamera, bridge->ragdollCamera);
    EXPECT_EQ(bridge->car.Get(), controller);
    // Bound by SetCar and again by the bridge's own listener.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[CarUIBridge] UI привязан к Second",
                                                     "[CarUIBridge] UI привязан к Second",
                                                     "[CarReference] Машина установлена: Second"}));

    log.Clear();
    // An explicit null empties the registry; it does not fall back to the registry's own object as
    // waking without a car does. The announcement still goes out, so the bridge reports a missing
    // car twice, by the same two routes as above.
    registry->SetCar(nullptr);
    EXPECT_FALSE(registry->Car);
    EXPECT_FALSE(registry->CarRb);
    EXPECT_FALSE(registry->Controller);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[CarUIBridge] car == null, нечего привязывать",
                                                     "[CarUIBridge] car == null, нечего привязывать",
                                                     "[CarReference] Машина установлена: null"}));
}

TEST_F(CarRigTest, ALaterBridgeTakesOverSilently)
{
    Registry(CarWithParts("Car"));
    CarUIBridge* first = Bridge();
    CarUIBridge* second = Bridge();
    // No step has run yet, so taking over does not wait for the bridge's start.
    EXPECT_EQ(CarUIBridge::Instance.Get(), second);
    Object::Destroy(&second->GetGameObject());
    // Checked with no frame in between: the reference reads as empty as soon as Destroy is called.
    EXPECT_FALSE(CarUIBridge::Instance);  // not handed back to the first
    // Being replaced does not switch the first bridge off, it just stops being the current
    // instance.
    EXPECT_TRUE(first->IsActiveAndEnabled());
}

TEST_F(CarRigTest, CameraFollowsANamedPartOrTheCarAndRebindsOnEveryChange)
{
    CarReference* registry = Registry(CarWithParts("First"));
    GameObject* cameraObject = GameObject::Create("ChaseCamera");
    auto* camera = cameraObject->AddComponent<VirtualCamera>();
    auto* binder = cameraObject->AddComponent<game::CameraCarBinder>();
    // A path from the car's root, set before the step in which the binder first picks its target.
    binder->childTargetName = "Body/Roof";
    Step();
    // One target serves both to follow and to look at, so the two cannot drift apart.
    EXPECT_EQ(camera->follow.Get(), registry->Car->Find("Body/Roof"));
    EXPECT_EQ(camera->lookAt.Get(), camera->follow.Get());

    binder->childTargetName = "Spoiler";  // no such part: the car itself
    GameObject* next = CarWithParts("Second");
    registry->SetCar(next);
    // No step follows SetCar, so the camera has to be bound again within the call itself.
    EXPECT_EQ(camera->follow.Get(), &next->GetTransform());
    EXPECT_EQ(camera->lookAt.Get(), &next->GetTransform());
}

}  // namespace
}  // namespace cartest
