/*
 * Holds the behaviour all components share: default per-frame handlers that mark themselves idle,
 * a readable type name and the enabled switch. Enabling, disabling and destroying are handed to
 * Lifecycle and routines to RoutineScheduler, after a check for an owning object where a detached
 * component may call.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine
{

Component::Component() = default;
Component::~Component() = default;

void Component::OnUpdate()
{
    // Runs only when no subclass overrides the handler. Update has the value 1, so this sets bit
    // 1, which the call list tests right after the call to drop the entry.
    idlePhases_ |= 1u << static_cast<int>(ComponentPhase::Update);
}
void Component::OnLateUpdate()
{
    idlePhases_ |= 1u << static_cast<int>(ComponentPhase::LateUpdate);
}
void Component::OnPhysicsStep()
{
    idlePhases_ |= 1u << static_cast<int>(ComponentPhase::PhysicsStep);
}

Transform& Component::GetTransform() const
{
    return gameObject_->GetTransform();
}

const std::string& Component::Name() const
{
    static const std::string kDetached = "null";
    return gameObject_ ? gameObject_->Name() : kDetached;
}

std::string_view Component::TypeName() const
{
    // Demangled once per type and kept, so the view stays valid.
    static std::mutex mutex;
    // Map nodes stay put when the table grows, so views handed out earlier survive the adding of
    // new types.
    static std::unordered_map<std::type_index, std::string> names;
    const std::type_index type(typeid(*this));
    std::lock_guard lock(mutex);
    auto it = names.find(type);
    if (it == names.end())
    {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && demangled ? demangled.get() : type.name();
        // Short name: the last part outside any template arguments.
        int depth = 0;
        size_t start = 0;
        // For "engine::Pool<engine::Camera>" the result is "Pool<engine::Camera>": the second "::"
        // sits at depth 1 and does not move the start.
        for (size_t i = 0; i < name.size(); ++i)
        {
            if (name[i] == '<')
                ++depth;
            else if (name[i] == '>')
                --depth;
            else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
                start = i + 2;
        }
        it = names.emplace(type, name.substr(start)).first;
    }
    return it->second;
}

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    // The flag changes before Lifecycle runs, so a hook that asks Enabled() reads the new state.
    // Without an object, or with destruction pending, the flag is all that changes.
    enabled_ = enabled;
    if (!gameObject_ || pendingDestroy_)
        return;
    if (enabled)
        Lifecycle::Activate(*this);
    else
        Lifecycle::Deactivate(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return enabled_ && gameObject_ && !pendingDestroy_ && gameObject_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!gameObject_)
        return {};
    return RoutineScheduler::Instance().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle)
{
    if (!handle)
        return;
    // The owner goes along with the id because a handle may belong to another component; the
    // handle is reset either way.
    RoutineScheduler::Instance().StopOwned(*this, handle.Id());
    handle.Reset();
}

void Component::StopAllRoutines()
{
    RoutineScheduler::Instance().StopAll(*this);
}

void Component::DestroyNow()
{
    Lifecycle::DestroyComponent(*this);
}

}  // namespace engine
