// Collision: what a collision callback learns about the contact with another collider.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/ContactPoint.h"

namespace engine
{

class Collider;
class GameObject;
class RigidBody;

// Seen from the receiving side; pointers are valid during the callback only.
struct Collision
{
    Collider* collider = nullptr;        // the other collider
    RigidBody* rigidbody = nullptr;      // the other collider's body; nullptr for a static collider
    GameObject* gameObject = nullptr;    // the other collider's object
    int layer = 0;                       // the other collider's object layer
    Vector3 relativeVelocity;            // other body's velocity minus this body's, before the step (m/s)
    Vector3 impulse;                     // total normal impulse of the step on this side (N s); zero on exit
    std::vector<ContactPoint> contacts;  // empty on exit

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
