// ComponentCallbacks: the one place that calls a component's hooks; an exception is logged, never passed on.
#pragma once

#include <string_view>

namespace engine
{

class Component;
class Collider;
struct Collision;

class ComponentCallbacks
{
public:
    static void Create(Component& c);
    static void Enable(Component& c);
    static void Start(Component& c);
    static void Update(Component& c);
    static void LateUpdate(Component& c);
    static void PhysicsStep(Component& c);
    static void Disable(Component& c);
    static void Destroy(Component& c);
    static void Focus(Component& c, bool focused);
    static void Pause(Component& c, bool paused);
    static void Reset(Component& c);

    // Contacts, for engine/physics after each simulation step. They reach components whose object is
    // active in the hierarchy and that are not being destroyed (disabled ones too, so that a disabled
    // trigger script still sees its exits).
    static void TriggerEnter(Component& c, Collider& other);
    static void TriggerExit(Component& c, Collider& other);
    static void CollisionEnter(Component& c, const Collision& collision);
    static void CollisionStay(Component& c, const Collision& collision);
    static void CollisionExit(Component& c, const Collision& collision);

    // "<Type> on '<object>' threw in <callback>: <what>", as an error line; call it inside a catch block.
    static void LogFailure(const Component& c, std::string_view callback);

private:
    static bool ReceivesContacts(const Component& c);
};

}  // namespace engine
