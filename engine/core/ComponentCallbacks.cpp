/*
 * Calls a component's protected hooks for the engine and turns whatever they throw into one logged
 * error. Each wrapper gives Guarded its hook's name and a lambda; Guarded runs the lambda and
 * calls LogFailure from its catch block. Contact hooks must first pass ReceivesContacts, while
 * lifecycle hooks have no such check, so their callers decide when one is due.
 */
#include "engine/core/ComponentCallbacks.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine
{

namespace
{
// Guards one hook: whatever it throws becomes one error line and the caller goes on.
template <class Call>
void Guarded(Component& c, std::string_view name, Call&& call)
{
    try
    {
        call();
    }
    catch (...)
    {
        ComponentCallbacks::LogFailure(c, name);
    }
}
}  // namespace

bool ComponentCallbacks::ReceivesContacts(const Component& c)
{
    // created_ comes first, so a component not yet created is turned away before its object is
    // touched. The enabled flag is not tested: a disabled component on an active object still gets
    // contacts.
    return c.created_ && !c.IsPendingDestroy() && !c.GetGameObject().IsPendingDestroy() &&
           c.GetGameObject().ActiveInHierarchy();
}

void ComponentCallbacks::LogFailure(const Component& c, std::string_view callback)
{
    std::string what = "unknown exception";
    try
    {
        // Rethrows the exception the caller is handling to find out its type. This works only
        // while a catch block is active; elsewhere a bare throw ends the program.
        throw;
    }
    catch (const std::exception& e)
    {
        what = e.what();
    }
    catch (...)
    {
    }
    // Gives a line such as: Door on 'Gate' threw in OnStart: no key.
    std::string line(c.TypeName());
    line += " on '";
    line += NameOrNull(&c);
    line += "' threw in ";
    line += callback;
    line += ": ";
    line += what;
    Log::Error(line);
}

void ComponentCallbacks::Create(Component& c)
{
    Guarded(c, "OnCreate", [&] { c.OnCreate(); });
}
void ComponentCallbacks::Enable(Component& c)
{
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}
void ComponentCallbacks::Start(Component& c)
{
    Guarded(c, "OnStart", [&] { c.OnStart(); });
}
void ComponentCallbacks::Update(Component& c)
{
    // An override that throws sets no idle bit, so the component stays listed and is called again
    // next frame.
    Guarded(c, "OnUpdate", [&] { c.OnUpdate(); });
}
void ComponentCallbacks::LateUpdate(Component& c)
{
    Guarded(c, "OnLateUpdate", [&] { c.OnLateUpdate(); });
}
void ComponentCallbacks::PhysicsStep(Component& c)
{
    Guarded(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); });
}
void ComponentCallbacks::Disable(Component& c)
{
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}
void ComponentCallbacks::Destroy(Component& c)
{
    Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
}
void ComponentCallbacks::Focus(Component& c, bool focused)
{
    Guarded(c, "OnFocus", [&] { c.OnFocus(focused); });
}
void ComponentCallbacks::Pause(Component& c, bool paused)
{
    Guarded(c, "OnPause", [&] { c.OnPause(paused); });
}
void ComponentCallbacks::Reset(Component& c)
{
    Guarded(c, "OnReset", [&] { c.OnReset(); });
}

void ComponentCallbacks::TriggerEnter(Component& c, Collider& other)
{
    // Tested for each call, since an earlier contact callback may have deactivated or destroyed
    // the object.
    if (ReceivesContacts(c))
        Guarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
}
void ComponentCallbacks::TriggerExit(Component& c, Collider& other)
{
    if (ReceivesContacts(c))
        Guarded(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
}
void ComponentCallbacks::CollisionEnter(Component& c, const Collision& collision)
{
    if (ReceivesContacts(c))
        Guarded(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
}
void ComponentCallbacks::CollisionStay(Component& c, const Collision& collision)
{
    if (ReceivesContacts(c))
        Guarded(c, "OnCollisionStay", [&] { c.OnCollisionStay(collision); });
}
void ComponentCallbacks::CollisionExit(Component& c, const Collision& collision)
{
    // An object that has gone inactive gets no exit call, so state set on enter may need clearing
    // in OnDisable as well.
    if (ReceivesContacts(c))
        Guarded(c, "OnCollisionExit", [&] { c.OnCollisionExit(collision); });
}

}  // namespace engine
