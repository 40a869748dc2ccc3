// PhysicsWorld: the one simulated world; the frame loop steps it through IPhysicsSimulator.
#pragma once

#include <memory>

#include "engine/core/Runtime.h"

namespace engine
{

class WorldState;

// A step: transforms moved by code are picked up; the forces summed since the last step, then drag, are
// applied; the world advances by exactly dt in one step; dynamic bodies write their poses to their
// transforms; then the contact callbacks run: all trigger enters and exits of the step, then all collision
// enters, stays and exits, each group ordered by collider pair (pairs by their colliders' CreationOrder),
// the lower collider's objects first. A collider's object receives them, and so does its body's object when
// that is another one. Callbacks may change anything, kinematic flags and destruction included.
class PhysicsWorld final : public IPhysicsSimulator
{
public:
    // Made on first use; it registers itself with the Runtime whenever something joins it.
    static PhysicsWorld& Instance();
    ~PhysicsWorld() override;

    void Simulate(float dt) override;

    // engine/physics internals.
    WorldState& State() { return *state_; }

private:
    PhysicsWorld();
    std::unique_ptr<WorldState> state_;
};

}  // namespace engine
