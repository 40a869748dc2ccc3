// WiredCallBinder: resolves an authored wired call (target path, component, method, argument) to a bound
// call.
#pragma once

#include <typeindex>
#include <vector>

#include "engine/core/ComponentCopier.h"

namespace engine
{

class Object;
class ReadContext;
struct WiredCall;

class WiredCallBinder
{
public:
    // Sets call.target and call.bound from the call's text; a located error leaves the call unbound.
    // eventArguments: the types the event carries (for the "dynamic" argument kind).
    static bool Bind(WiredCall& call, const std::vector<std::type_index>& eventArguments,
                     ReadContext& context);
    // Points the target and the object argument at their copies.
    static void Remap(WiredCall& call, const ReferenceMap& map);
    // The resolved object argument, or nullptr.
    static Object* ArgumentObject(const WiredCall& call);
};

}  // namespace engine
