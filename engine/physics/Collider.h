// Collider: the base of every collision shape; joins the rigid body above it or stands as static geometry.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/physics/PhysicsMaterial.h"

namespace engine
{

class ColliderState;
class Mesh;
class RigidBody;

// A collider belongs to the nearest RigidBody on its object or an ancestor. The solid colliders of a body
// form its compound shape (its mass is spread over them by volume); triggers follow the body as shapes of
// their own. Without a body a collider is static and moving its transform moves it. Mesh colliders are
// always static. Disabling or destroying a collider ends its contacts at once: the exits are raised then.
// The body's collision layer (for the layer matrix) is its own object's; queries use each collider's.
class Collider : public Component
{
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    const PhysicsMaterial& Material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material);
    // The body this collider moves with; nullptr when static (or not in the world).
    RigidBody* AttachedRigidbody() const;
    // World box around the shape; zero size at the object's position while the collider is not simulated.
    Bounds GetBounds() const;
    // Rises with every collider made; contact callbacks and equal query hits are ordered by it.
    uint64_t CreationOrder() const { return creationOrder_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Level tools cast against colliders in edit mode.
    bool RunsInEditMode() const override { return true; }
    // Subclasses call this after a change of their geometry.
    void GeometryChanged();
    // A mesh collider given a copy of its mesh with the same geometry keeps its built shape: true when
    // it did (the shape was built from `previous` as it is now), false when it must rebuild.
    bool KeepShapeForCopyOf(const Mesh& previous);

private:
    friend class WorldState;
    ColliderState* state_ = nullptr;
    bool isTrigger_ = false;
    PhysicsMaterial material_;
    uint64_t creationOrder_ = 0;
};

}  // namespace engine
