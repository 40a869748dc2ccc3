// PhysicsFixture: each physics test starts from an empty world with default gravity and layer matrix, and
// builds its scene from a few helpers; ContactLog records the contact callbacks an object receives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest
{

// Writes "<object>.<callback>(<other object>)" into one journal shared by all instances.
class ContactLog : public engine::Component
{
public:
    static std::vector<std::string>& Journal();

    std::vector<engine::Collision> collisions;  // copies, in order (pointers valid only while alive)
    std::function<void(const engine::Collision&)> onCollisionEnter;
    std::function<void(engine::Collider&)> onTriggerEnter;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void Record(const std::string& callback, const engine::Collider& other);
};

class PhysicsFixture : public ::testing::Test
{
public:
    static void Reset();
    static void Step(int steps = 1, float dt = 0.02f);

    // A box collider (size in metres) on a new object, with a body of `mass` kg when mass > 0.
    static engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                                   const engine::Vector3& size, float mass = 0.0f,
                                   engine::Transform* parent = nullptr);
    static engine::GameObject* Sphere(const std::string& name, const engine::Vector3& position, float radius,
                                      float mass = 0.0f, engine::Transform* parent = nullptr);
    // A static trigger box.
    static engine::GameObject* Zone(const std::string& name, const engine::Vector3& position,
                                    const engine::Vector3& size);
    // n x n cells of `cell` metres in the XZ plane from the origin, front faces up. Cell (i, j) holds
    // triangles 2 (j n + i) (corners a, c, b: the half nearer the origin) and 2 (j n + i) + 1 (b, c, d),
    // where a = (i, j), b = (i + 1, j), c = (i, j + 1), d = (i + 1, j + 1).
    static engine::MeshPtr Grid(int n, float cell, engine::IndexFormat format);
    static engine::GameObject* MeshObject(const std::string& name, const engine::MeshPtr& mesh,
                                          const engine::Vector3& position = engine::Vector3::Zero());

    static std::vector<std::string> Journal() { return ContactLog::Journal(); }

protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
};

}  // namespace physicstest
