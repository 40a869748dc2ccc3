// WiredEvent<Args...>: an event list authored in a scene file (target, component, method, argument) that
// runs before listeners added by code.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{

// One scene-authored call. The scene loader resolves the method by name through the type registry and
// stores the bound call; the textual fields are kept for saving the scene back.
struct WiredCall
{
    std::string targetPath;     // object path in the scene
    std::string componentType;  // registered type name, empty for the object itself
    std::string method;
    std::string argumentKind;  // "", "int", "float", "bool", "string", "object", "dynamic"
    std::string argument;      // the authored argument as text (object path for "object")
    Ref<Object> target;        // resolved at load
    std::function<void(const std::vector<std::any>& dynamicArgs)> bound;  // set by the loader
};

template <class... Args>
class WiredEvent
{
public:
    using Callback = typename Event<Args...>::Callback;

    ListenerId AddListener(Callback callback) { return code_.Add(std::move(callback)); }
    void RemoveListener(ListenerId id) { code_.Remove(id); }
    void RemoveAllListeners() { code_.Clear(); }

    // Scene calls first (skipped when their target is gone), then code listeners in the order added.
    void Invoke(Args... args) const
    {
        if (!wired_.empty())
        {
            std::vector<std::any> dynamicArgs;
            (dynamicArgs.emplace_back(args), ...);
            auto calls = wired_;
            for (const auto& call : calls)
                if (call.bound && call.target)
                    call.bound(dynamicArgs);
        }
        code_.Invoke(args...);
    }

    std::vector<WiredCall>& Wired() { return wired_; }
    const std::vector<WiredCall>& Wired() const { return wired_; }

private:
    std::vector<WiredCall> wired_;
    Event<Args...> code_;
};

}  // namespace engine
