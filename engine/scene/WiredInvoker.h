// WiredInvoker: the bound form of one scene-wired call (the callable stored in WiredCall::bound).
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine
{

class MethodInfo;
class Object;

struct WiredInvoker
{
    const MethodInfo* method = nullptr;
    Ref<Object> target;
    bool dynamic = false;         // passes the event's own first argument
    bool objectArgument = false;  // passes argumentObject
    std::any constant;            // the authored int, float, bool or string argument
    Ref<Object> argumentObject;

    // Skips a target that is gone; a failure of the method is logged, never passed on.
    void operator()(const std::vector<std::any>& dynamicArgs) const;
};

}  // namespace engine
