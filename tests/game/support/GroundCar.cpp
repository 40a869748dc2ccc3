/*
 * Assembles a box-shaped test car from the builder's own fields. The root object gets its
 * collider, body and controller first, then a centre-of-mass child and one mount, wheel and mesh
 * chain per entry in mounts. Build is const and makes a new car on each call.
 */
#include "tests/game/support/GroundCar.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/vehicle/GravityCustom.h"

namespace cartest
{

using namespace engine;

TestCar* GroundCar::Build() const
{
    GameObject* object = GameObject::Create("Car");
    // Kept inactive until the last field is set; activated here, the controller would be set up
    // before any tire mesh was listed.
    object->SetActive(false);
    Transform& root = object->GetTransform();
    root.SetPosition(position);
    root.SetRotation(rotation);
    root.SetLocalScale(scale);
    object->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.5f, 2.0f));
    auto* body = object->AddComponent<RigidBody>();
    body->SetMass(100.0f);
    body->SetUseGravity(false);
    body->SetAngularDrag(0.0f);
    if (customGravity)
        object->AddComponent<game::GravityCustom>()->gravity = gravity;
    auto* car = object->AddComponent<TestCar>();
    // Layer fields are bit masks, so the index becomes a bit: layer 3 would give 8.
    car->groundLayer = 1 << CarFixture::kGroundLayer;
    car->airLevelingLayers = 1 << CarFixture::kGroundLayer;
    GameObject* centre = GameObject::Create("CenterOfMass", &root);
    centre->GetTransform().SetLocalPosition(airCentre);
    car->CenterOfMass = &centre->GetTransform();
    for (size_t i = 0; i < mounts.size(); ++i)
    {
        const std::string n = std::to_string(i);
        GameObject* mount = GameObject::Create("Mount" + n, &root);
        mount->GetTransform().SetLocalPosition(mounts[i]);
        GameObject* wheel = GameObject::Create("Wheel" + n, &mount->GetTransform());
        // A mount at y = 0.1 puts its wheel at -0.1 in the car's axes, before the root's scale.
        wheel->GetTransform().SetLocalPosition(Vector3(0.0f, -kWheelDrop, 0.0f));
        GameObject* mesh = GameObject::Create("Mesh" + n, &wheel->GetTransform());
        car->TireMeshes.push_back(&mesh->GetTransform());
    }
    // Comes after the defaults, so a test can override any of them.
    if (configure)
        configure(*car);
    object->SetActive(true);
    return car;
}

}  // namespace cartest
