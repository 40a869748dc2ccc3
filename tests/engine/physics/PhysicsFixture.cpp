/*
 * Builds small physics scenes for tests and writes down the contact callbacks they cause. Reset
 * empties the world, restores gravity and the layer matrix and clears the journal; the builders
 * then create objects, and Step drives PhysicsWorld directly, without the frame loop. The
 * callbacks go through Record into a journal shared by all ContactLog instances, so lines from
 * different objects stay in the order they arrived.
 */
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest
{

using namespace engine;

std::vector<std::string>& ContactLog::Journal()
{
    // Created on first use and alive until the program ends, so lines outlive the objects that
    // wrote them until Reset clears them.
    static std::vector<std::string> journal;
    return journal;
}

void ContactLog::Record(const std::string& callback, const Collider& other)
{
    Journal().push_back(GetGameObject().Name() + "." + callback + "(" + other.GetGameObject().Name() + ")");
}

void ContactLog::OnTriggerEnter(Collider& other)
{
    Record("TriggerEnter", other);
    if (onTriggerEnter)
        onTriggerEnter(other);
}

void ContactLog::OnTriggerExit(Collider& other)
{
    Record("TriggerExit", other);
}

void ContactLog::OnCollisionEnter(const Collision& collision)
{
    Record("CollisionEnter", *collision.collider);
    // Stored before the handler runs, so a handler can already find this contact at the back of
    // collisions.
    collisions.push_back(collision);
    if (onCollisionEnter)
        onCollisionEnter(collision);
}

void ContactLog::OnCollisionStay(const Collision& collision)
{
    Record("CollisionStay", *collision.collider);
    collisions.push_back(collision);
}

void ContactLog::OnCollisionExit(const Collision& collision)
{
    Record("CollisionExit", *collision.collider);
    collisions.push_back(collision);
}

void PhysicsFixture::Reset()
{
    Runtime::Shutdown();
    Physics::SetGravity(Vector3(0.0f, -9.81f, 0.0f));
    // Starting b at a visits each unordered pair once, including a layer with itself: 528 calls.
    // This relies on the ignore flag being symmetric.
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            Physics::IgnoreLayerCollision(a, b, false);
    ContactLog::Journal().clear();
}

void PhysicsFixture::Step(int steps, float dt)
{
    for (int i = 0; i < steps; ++i)
        PhysicsWorld::Instance().Simulate(dt);
}

GameObject* PhysicsFixture::Box(const std::string& name, const Vector3& position, const Vector3& size,
                                float mass, Transform* parent)
{
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform().SetPosition(position);
    object->AddComponent<BoxCollider>()->SetSize(size);
    // A mass of zero or less adds no body, which leaves a static collider.
    if (mass > 0.0f)
        object->AddComponent<RigidBody>()->SetMass(mass);
    return object;
}

GameObject* PhysicsFixture::Sphere(const std::string& name, const Vector3& position, float radius, float mass,
                                   Transform* parent)
{
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform().SetPosition(position);
    object->AddComponent<SphereCollider>()->SetRadius(radius);
    if (mass > 0.0f)
        object->AddComponent<RigidBody>()->SetMass(mass);
    return object;
}

GameObject* PhysicsFixture::Zone(const std::string& name, const Vector3& position, const Vector3& size)
{
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return object;
}

MeshPtr PhysicsFixture::Grid(int n, float cell, IndexFormat format)
{
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "grid";
    mesh->indexFormat = format;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            mesh->vertices.push_back(
                Vector3(static_cast<float>(i) * cell, 0.0f, static_cast<float>(j) * cell));
    // Rows hold n + 1 vertices, not n: with n = 4, v(2, 1) is 1 * 5 + 2 = 7.
    auto v = [n](int i, int j)
    {
        return static_cast<uint32_t>(j * (n + 1) + i);
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            // The order a, c, b makes (c - a) x (b - a) point along +y, and so does b, c, d.
            // Swapping two corners would turn the face down, and rays from above would miss it.
            const uint32_t a = v(i, j), b = v(i + 1, j), c = v(i, j + 1), d = v(i + 1, j + 1);
            mesh->triangles.insert(mesh->triangles.end(), {a, c, b, b, c, d});
        }
    return mesh;
}

GameObject* PhysicsFixture::MeshObject(const std::string& name, const MeshPtr& mesh, const Vector3& position)
{
    GameObject* object = GameObject::Create(name);
    object->GetTransform().SetPosition(position);
    object->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    return object;
}

}  // namespace physicstest
