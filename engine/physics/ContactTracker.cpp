/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks. Update gathers the current
 * touches per collider pair in scratch_, compares them with the previous ones in pairs_ and queues
 * the differences in pending_; RaisePending then delivers them. An Update before that drops what
 * is still queued. Forget ends the contacts of a collider that leaves, without waiting for an
 * Update. Callbacks may remove colliders or raise further events, so lists are detached before
 * they are walked and both sides are checked again before a delivery.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/base/Assert.h"
#include "engine/core/ComponentCallbacks.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WorldState.h"

namespace engine
{

namespace
{
// Velocity before contacts changed it: a dynamic body's current velocity already includes the
// solver's push, so the stored one is used. A collider without a body counts as still.
btVector3 VelocityOf(const ColliderState& cs)
{
    if (!cs.owner)
        return btVector3(0, 0, 0);
    return cs.owner->IsKinematic() ? cs.owner->rigidBody->getLinearVelocity() : cs.owner->preStepVelocity;
}

// A static collider is not awake, so a sleeping body on static ground makes a resting pair.
bool Awake(const ColliderState& cs)
{
    return cs.owner && cs.owner->rigidBody->isActive();
}
}  // namespace

// A leaving side passes unchecked because Forget's caller still holds the collider. Any other side
// must still exist and still have its state in the world.
bool ContactTracker::Usable(const Side& side)
{
    if (side.leaving)
        return true;
    const Collider* collider = side.ref.Get();
    return collider && WorldState::StateOf(*collider) != nullptr;
}

void ContactTracker::Update(btDispatcher& dispatcher)
{
    scratch_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m)
    {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        // One side without contact response is enough to make the pair a trigger pair.
        const bool trigger = !object0->hasContactResponse() || !object1->hasContactResponse();
        for (int i = 0; i < manifold->getNumContacts(); ++i)
        {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            // Bullet reports points shortly before surfaces meet: a solid pair 0.01 m apart is
            // skipped at impulse 0 but counts at impulse 2.
            const btScalar distance = point.getDistance();
            // Triggers need overlap; solid pairs touch when closed or when the solver pushed.
            if (trigger ? distance > 0 : (distance > 0 && point.m_appliedImpulse <= 0))
                continue;
            // Resolved per point, not per manifold: a compound body holds several colliders, and
            // the point's index tells which one was hit.
            ColliderState* c0 = WorldState::Resolve(object0, point.m_index0);
            ColliderState* c1 = WorldState::Resolve(object1, point.m_index1);
            if (!c0 || !c1 || c0 == c1)
                continue;
            // The collider created first is side a, whichever way round Bullet lists the bodies.
            // Orders 7 and 3 give the key {3, 7} in every step, so the pair can be matched with
            // its earlier self.
            const bool swapped = c1->order < c0->order;
            ColliderState& a = swapped ? *c1 : *c0;
            ColliderState& b = swapped ? *c0 : *c1;
            // Further points of the same pair, even from another manifold, add to the existing
            // touch.
            auto [it, fresh] = scratch_.try_emplace(PairKey{a.order, b.order});
            Touch& touch = it->second;
            if (fresh)
            {
                // Refs are stored next to the raw pointer, so an event delivered later can tell
                // that a collider or body has gone.
                touch.a = {&a.collider, a.ref, a.owner ? Ref<RigidBody>(&a.owner->body) : Ref<RigidBody>(),
                           false};
                touch.b = {&b.collider, b.ref, b.owner ? Ref<RigidBody>(&b.owner->body) : Ref<RigidBody>(),
                           false};
                touch.trigger = trigger;
                touch.resting = !Awake(a) && !Awake(b);
                // Velocity of b as seen from a; Deliver negates it for b.
                touch.relativeVelocity = FromBullet(VelocityOf(b) - VelocityOf(a));
            }
            if (trigger)
                continue;
            // Bullet's normal points from body 1 to body 0; ours points towards a.
            const btVector3 normal = swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            ContactPoint contact;
            contact.point =
                FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
            contact.normal = FromBullet(normal);
            contact.separation = distance;
            contact.thisCollider = &a.collider;
            contact.otherCollider = &b.collider;
            touch.points.push_back(contact);
            // The normal points towards a, so this sums the push on a: impulses 2 and 3 along the
            // same normal give 5.
            touch.impulse += FromBullet(normal * point.m_appliedImpulse);
        }
    }

    // Both maps are ordered by pair: walk them side by side.
    pending_.clear();
    collisionEvents_.clear();
    // Trigger events go straight to pending_ and collision events wait in their own list, so that
    // all trigger events of an update are raised first. Touches are copied, which leaves pairs_
    // whole for the next comparison.
    auto push = [&](Kind kind, const Touch& touch, bool exit)
    {
        std::vector<Event>& list = touch.trigger ? pending_ : collisionEvents_;
        list.push_back({kind, touch});
        if (exit)
        {
            list.back().touch.points.clear();
            list.back().touch.impulse = Vector3::Zero();
        }
    };
    auto exitKind = [](const Touch& t)
    {
        return t.trigger ? Kind::TriggerExit : Kind::CollisionExit;
    };
    auto enterKind = [](const Touch& t)
    {
        return t.trigger ? Kind::TriggerEnter : Kind::CollisionEnter;
    };
    auto before = pairs_.begin();
    auto now = scratch_.begin();
    while (before != pairs_.end() || now != scratch_.end())
    {
        // A merge of two sorted maps: if pairs_ holds keys A, B and scratch_ holds B, C, in rising
        // order, A exits, B is in both and C enters.
        if (now == scratch_.end() || (before != pairs_.end() && before->first < now->first))
        {
            push(exitKind(before->second), before->second, true);
            ++before;
        }
        else if (before == pairs_.end() || now->first < before->first)
        {
            push(enterKind(now->second), now->second, false);
            ++now;
        }
        else
        {
            // A pair that changed between trigger and solid ends as the old kind and begins as the
            // new one, so enters and exits of a kind stay matched.
            if (before->second.trigger != now->second.trigger)
            {
                push(exitKind(before->second), before->second, true);
                push(enterKind(now->second), now->second, false);
            }
            else if (!now->second.trigger && !now->second.resting)
            {
                // Stay exists for solid pairs alone, and pauses while neither side has an awake
                // body.
                push(Kind::CollisionStay, now->second, false);
            }
            ++before;
            ++now;
        }
    }
    pending_.insert(pending_.end(), std::make_move_iterator(collisionEvents_.begin()),
                    std::make_move_iterator(collisionEvents_.end()));
    // The current touches become the reference for the next Update; the old ones stay in scratch_
    // until it clears them.
    pairs_.swap(scratch_);
}

// The queue is swapped into a local first, so a callback that leads to Clear or Update cannot
// invalidate the list being walked.
void ContactTracker::RaisePending()
{
    std::vector<Event> events;
    events.swap(pending_);
    Raise(events);
    // The empty buffer goes back only if no callback queued new events, which the swap would
    // otherwise throw away.
    if (pending_.empty())
    {
        events.clear();
        pending_.swap(events);  // keep the capacity
    }
}

// Takes the collider's pairs out of pairs_ before any callback runs, so a callback that removes
// another collider can enter here again without breaking the loop. `leaving` must stay valid until
// this returns, as its raw pointer is used for the delivery. With raise false the pairs are
// dropped silently.
void ContactTracker::Forget(Collider& leaving, bool raise)
{
    std::vector<Event> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();)
    {
        Touch& touch = it->second;
        const bool isA = touch.a.collider == &leaving;
        if (!isA && touch.b.collider != &leaving)
        {
            ++it;
            continue;
        }
        // Braced initialisers are evaluated left to right, so the kind is read before the touch is
        // moved from.
        Event exit{touch.trigger ? Kind::TriggerExit : Kind::CollisionExit, std::move(touch)};
        exit.touch.points.clear();
        exit.touch.impulse = Vector3::Zero();
        (isA ? exit.touch.a : exit.touch.b).leaving = true;
        exits.push_back(std::move(exit));
        it = pairs_.erase(it);
    }
    if (raise)
        Raise(exits);
}

void ContactTracker::Clear()
{
    pairs_.clear();
    scratch_.clear();
    pending_.clear();
}

void ContactTracker::Raise(std::vector<Event>& events)
{
    for (const Event& event : events)
    {
        if (!Usable(event.touch.a) || !Usable(event.touch.b))
            continue;
        Deliver(event.kind, event.touch, true);
        // Side a's callbacks may have removed either collider, so both are checked again before b
        // hears of it.
        if (!Usable(event.touch.a) || !Usable(event.touch.b))
            continue;
        Deliver(event.kind, event.touch, false);
    }
}

// Touch data is stored as a sees it, so for b the vectors are negated: an impulse of (0, 5, 0) on
// a reaches b as (0, -5, 0). The receivers are the collider's object and then its body's object.
void ContactTracker::Deliver(Kind kind, const Touch& touch, bool fromA)
{
    const Side& self = fromA ? touch.a : touch.b;
    const Side& other = fromA ? touch.b : touch.a;
    Collider* selfCollider = self.leaving ? self.collider : self.ref.Get();
    Collider* otherCollider = other.leaving ? other.collider : other.ref.Get();
    if (!selfCollider || !otherCollider)
        return;
    GameObject& object = selfCollider->GetGameObject();
    const RigidBody* body = self.body.Get();
    // Null when the body sits on the collider's own object, which would otherwise get the callback
    // twice.
    GameObject* bodyObject = body && &body->GetGameObject() != &object ? &body->GetGameObject() : nullptr;

    if (kind == Kind::TriggerEnter || kind == Kind::TriggerExit)
    {
        DeliverTo(object, kind, *otherCollider, nullptr);
        if (bodyObject)
            DeliverTo(*bodyObject, kind, *otherCollider, nullptr);
        return;
    }

    Collision collision;
    collision.collider = otherCollider;
    collision.rigidbody = other.body.Get();
    collision.gameObject = &otherCollider->GetGameObject();
    collision.layer = collision.gameObject->Layer();
    collision.relativeVelocity = fromA ? touch.relativeVelocity : -touch.relativeVelocity;
    collision.impulse = fromA ? touch.impulse : -touch.impulse;
    collision.contacts = touch.points;
    for (ContactPoint& contact : collision.contacts)
    {
        contact.thisCollider = selfCollider;
        contact.otherCollider = otherCollider;
        if (!fromA)
            contact.normal = -contact.normal;
    }
    DeliverTo(object, kind, *otherCollider, &collision);
    if (bodyObject)
        DeliverTo(*bodyObject, kind, *otherCollider, &collision);
}

// Calls the components from a copied list of Refs, since a callback may add or destroy components:
// destroyed ones are skipped, and ones added meanwhile are not called. depth_ selects a list per
// nesting level, and the lists are kept for reuse. `collision` may be null for the trigger kinds
// alone.
void ContactTracker::DeliverTo(GameObject& object, Kind kind, Collider& other, const Collision* collision)
{
    if (receivers_.size() <= depth_)
        receivers_.resize(depth_ + 1);
    std::vector<Ref<Component>>& list = receivers_[depth_];
    list.clear();
    for (const auto& component : object.Components())
        list.emplace_back(component.get());
    const size_t count = list.size();
    // Raised before the first callback, so that a nested delivery fills the next list instead of
    // overwriting this one.
    ++depth_;
    for (size_t i = 0; i < count; ++i)
    {
        // Re-read through the level's list: a nested raise may have grown receivers_.
        Component* component = receivers_[depth_ - 1][i].Get();
        if (!component)
            continue;
        switch (kind)
        {
            case Kind::TriggerEnter:
                ComponentCallbacks::TriggerEnter(*component, other);
                break;
            case Kind::TriggerExit:
                ComponentCallbacks::TriggerExit(*component, other);
                break;
            case Kind::CollisionEnter:
                ComponentCallbacks::CollisionEnter(*component, *collision);
                break;
            case Kind::CollisionStay:
                ComponentCallbacks::CollisionStay(*component, *collision);
                break;
            case Kind::CollisionExit:
                ComponentCallbacks::CollisionExit(*component, *collision);
                break;
        }
    }
    HS_ASSERT(depth_ > 0);
    --depth_;
}

}  // namespace engine
