/*
 * Carries out one bound scene call: it gives up quietly if the target or the method is missing,
 * takes at most one argument from the event, the object reference or the constant, and passes it
 * to the method by pointer.
 */
#include "engine/scene/WiredInvoker.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/reflect/MethodInfo.h"

namespace engine
{

void WiredInvoker::operator()(const std::vector<std::any>& dynamicArgs) const
{
    Object* self = target.Get();
    if (!self || !method)
        return;
    // Declared outside the branches because argument may point at it until Invoke has returned.
    std::any objectValue;
    const std::any* argument = nullptr;
    if (dynamic)
    {
        // An event that carries nothing leaves a dynamic call without a value, so the call is
        // dropped without a log line.
        if (dynamicArgs.empty())
            return;
        argument = &dynamicArgs.front();
    }
    else if (objectArgument)
    {
        objectValue = argumentObject.Get();
        argument = &objectValue;
    }
    else if (method->HasParameter())
        argument = &constant;
    try
    {
        if (!method->Invoke(*self, argument))
            Log::Error("Wired call " + method->Name() + " on '" + NameOrNull(self) +
                       "': the argument does not fit the method");
    }
    catch (const std::exception& e)
    {
        Log::Error("Wired call " + method->Name() + " on '" + NameOrNull(self) + "' threw: " + e.what());
    }
    catch (...)
    {
        Log::Error("Wired call " + method->Name() + " on '" + NameOrNull(self) +
                   "' threw: unknown exception");
    }
}

}  // namespace engine
