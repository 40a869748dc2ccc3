#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/WorldState.h"

namespace engine
{

PhysicsWorld& PhysicsWorld::Instance()
{
    // Never destroyed: components may outlive any static order at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<WorldState>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Simulate(float dt)
{
    state_->Simulate(dt);
}

}  // namespace engine
