// Component: the unit of behaviour on a scene object; the engine calls its lifecycle hooks in a fixed order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/RoutineHandle.h"

namespace engine
{

class GameObject;
class Transform;
class Collider;    // engine/physics
struct Collision;  // engine/physics
class Routine;

// The per-frame phases that walk the enabled components.
enum class ComponentPhase : uint8_t
{
    PhysicsStep,
    Update,
    LateUpdate,
};
inline constexpr int kComponentPhaseCount = 3;

class Component : public Object
{
public:
    Component();
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    const std::string& Name() const;  // the object's name ("null" before it is attached)

    // The registered type name (short, without namespace); set by the type registry, else from RTTI.
    virtual std::string_view TypeName() const;
    // True for what places the object (its transform, a UI rect): to tweens they are one thing.
    virtual bool PlacesObject() const { return false; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Components of the same object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Timed routines owned by this component: they run synchronously to their first wait and end when the
    // component is destroyed or its object leaves the active hierarchy (disabling the component alone
    // keeps them running). Starting one on an inactive object logs an error and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);  // an empty or foreign handle is ignored; the handle is reset
    void StopAllRoutines();

protected:
    // Lifecycle, in this order: OnCreate and OnEnable at instantiation or load (all creations of one load
    // run before any start), OnStart before the first update or physics step, then per frame OnUpdate,
    // OnLateUpdate and per physics step OnPhysicsStep; OnDisable on deactivation; OnDestroy last.
    // Per object (pre-order), each component runs OnCreate and then at once OnEnable (when enabled); on
    // an inactive object both wait until it first becomes active. Within a phase components are called
    // in the order they were attached. An exception from any callback is logged with the type and the
    // object's name and the frame goes on.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}

    // Edit mode (level tools): creation and enable run only for components that ask for it.
    virtual bool RunsInEditMode() const { return false; }
    // "Added or reset" in the editor.
    virtual void OnReset() {}

    // Contacts, raised by engine/physics after each simulation step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    void DestroyNow() override;

private:
    // The per-frame handlers are private so that an override cannot call Component's own: reaching one of
    // these marks the component idle in that phase, and the call list stops calling it there.
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnPhysicsStep();
    bool IdleIn(ComponentPhase phase) const { return (idlePhases_ >> static_cast<int>(phase)) & 1u; }

    friend class GameObject;
    friend class Runtime;
    friend class ComponentCallbacks;
    friend class Lifecycle;
    friend class ComponentCallList;
    friend class RoutineScheduler;
    friend class ObjectTreeCopier;
    friend class Transform;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;        // OnCreate ran
    bool started_ = false;        // OnStart ran
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    uint32_t listedIn_ = 0;       // the call list's generation it was added in (0: not listed)
    uint8_t idlePhases_ = 0;      // bit per ComponentPhase whose handler is Component's empty one
    uint64_t sequence_ = 0;       // attach order, global: fixes the call order within a phase
    int routineCount_ = 0;        // running routines owned by this component
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine
{
template <class T>
T* Component::GetComponent() const
{
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
}  // namespace engine
