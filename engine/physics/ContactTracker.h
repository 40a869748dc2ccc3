// ContactTracker: turns each step's contact manifolds into trigger and collision enter, stay and exit
// callbacks.
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BulletHeaders.h"
#include "engine/physics/ContactPoint.h"

namespace engine
{

class Collider;
class ColliderState;
class Component;
class GameObject;
class RigidBody;
struct Collision;

// Pairs are of colliders (a compound body meets the world through each of its colliders). A trigger pair
// touches while the shapes overlap; a solid pair while a contact point is closed or carried an impulse.
// Sleeping bodies keep their contacts without stay events.
class ContactTracker
{
public:
    // After a step: the touching pairs against the last step's, as callbacks to raise.
    void Update(btDispatcher& dispatcher);
    // Raises what Update found: trigger events, then collision events, each in pair order.
    void RaisePending();
    // The collider leaves the world (already unlinked): exits for its pairs are raised now, to both sides
    // (its own side only while its object stays active), unless `raise` is false.
    void Forget(Collider& leaving, bool raise);
    void Clear();

private:
    struct PairKey
    {
        uint64_t lo = 0;
        uint64_t hi = 0;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Side
    {
        Collider* collider = nullptr;  // checked through `ref` before use, unless `leaving`
        Ref<Collider> ref;
        Ref<RigidBody> body;
        bool leaving = false;
    };
    struct Touch
    {
        Side a;  // the lower creation order
        Side b;
        bool trigger = false;
        bool resting = false;              // no body of the pair is awake: the contact holds, quietly
        Vector3 relativeVelocity;          // b's body velocity minus a's
        Vector3 impulse;                   // on a
        std::vector<ContactPoint> points;  // normals towards a
    };
    enum class Kind
    {
        TriggerEnter,
        TriggerExit,
        CollisionEnter,
        CollisionStay,
        CollisionExit,
    };
    struct Event
    {
        Kind kind;
        Touch touch;
    };

    static bool Usable(const Side& side);
    void Raise(std::vector<Event>& events);
    void Deliver(Kind kind, const Touch& touch, bool fromA);
    void DeliverTo(GameObject& object, Kind kind, Collider& other, const Collision* collision);

    std::map<PairKey, Touch> pairs_;
    std::map<PairKey, Touch> scratch_;
    std::vector<Event> pending_;
    std::vector<Event> collisionEvents_;
    // Component snapshots, one per nesting level (a callback may destroy a collider, which raises more).
    std::vector<std::vector<Ref<Component>>> receivers_;
    size_t depth_ = 0;
};

}  // namespace engine
