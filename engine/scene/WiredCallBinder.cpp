/*
 * Turns a wired call described by text (target path, component type, method name, argument kind
 * and argument) into something callable. Binding runs in stages: find the object, narrow it to a
 * component if one is named, pick a method whose parameter fits the kind, then parse the argument
 * into an invoker. Each stage that fails reports to the read context and returns false, and the
 * call receives its target and invoker only after the last one. Once bound, a call can have its
 * references redirected to copies or be asked for its object argument.
 */
#include "engine/scene/WiredCallBinder.h"

#include <string>

#include "engine/base/NumberText.h"
#include "engine/core/GameObject.h"
#include "engine/core/WiredEvent.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/IReferenceResolver.h"
#include "engine/scene/ReadContext.h"
#include "engine/scene/WiredInvoker.h"

namespace engine
{

namespace
{
// Decides between overloads by parameter. Matching is exact, with no numeric conversion: kind
// "int" rejects a method taking a float.
bool KindMatches(const MethodInfo& method, const std::string& kind,
                 const std::vector<std::type_index>& eventArgs)
{
    if (kind.empty())
        return !method.HasParameter();
    // Only the first event argument is considered, so an event that passes nothing can't drive a
    // dynamic call.
    if (kind == "dynamic")
        return method.HasParameter() && !eventArgs.empty() && method.Accepts(eventArgs.front());
    if (kind == "int")
        return method.Argument() == ArgumentKind::Int;
    if (kind == "float")
        return method.Argument() == ArgumentKind::Float;
    if (kind == "bool")
        return method.Argument() == ArgumentKind::Bool;
    if (kind == "string")
        return method.Argument() == ArgumentKind::String;
    if (kind == "object")
        return method.Argument() == ArgumentKind::Object;
    return false;
}

bool IsKnownKind(const std::string& kind)
{
    return kind.empty() || kind == "dynamic" || kind == "int" || kind == "float" || kind == "bool" ||
           kind == "string" || kind == "object";
}

// Returns the first live component whose type is `type` or assignable to it, so naming a base type
// finds a derived component. Null if there is none.
Component* FindComponent(GameObject& object, const TypeInfo& type)
{
    for (const auto& c : object.Components())
        if (!c->IsPendingDestroy())
            if (const TypeInfo* t = TypeRegistry::Of(*c); t && t->IsAssignableTo(type))
                return c.get();
    return nullptr;
}
}  // namespace

bool WiredCallBinder::Bind(WiredCall& call, const std::vector<std::type_index>& eventArguments,
                           ReadContext& context)
{
    // Cleared first, so a rebind that fails leaves the call unbound instead of still aimed at its
    // earlier target.
    call.target.Reset();
    call.bound = nullptr;
    // Checked early because KindMatches rejects unknown kinds too, which would surface as a
    // misleading "unknown method" error.
    if (!IsKnownKind(call.argumentKind))
    {
        context.Error("unknown argument kind \"" + call.argumentKind + "\"");
        return false;
    }
    // Without a resolver, every path is reported as dangling.
    GameObject* object = context.Resolver() ? context.Resolver()->FindObject(call.targetPath) : nullptr;
    if (!object)
    {
        context.Error("dangling reference \"" + call.targetPath + "\" (wired call target)");
        return false;
    }
    Object* target = object;
    // May be null if GameObject isn't registered; the method search is then skipped and the error
    // below uses a literal type name.
    const TypeInfo* targetType = TypeRegistry::Find<GameObject>();
    if (!call.componentType.empty())
    {
        targetType = TypeRegistry::FindByName(call.componentType);
        if (!targetType)
        {
            context.Error("unknown component type \"" + call.componentType + "\" (wired call target)");
            return false;
        }
        target = FindComponent(*object, *targetType);
        if (!target)
        {
            context.Error("no " + call.componentType + " on \"" + call.targetPath + "\" (wired call target)");
            return false;
        }
    }
    const MethodInfo* method = nullptr;
    // The first fitting overload wins, in the order FindMethods gives them.
    if (targetType)
        for (const MethodInfo* candidate : targetType->FindMethods(call.method))
            if (KindMatches(*candidate, call.argumentKind, eventArguments))
            {
                method = candidate;
                break;
            }
    if (!method)
    {
        const std::string typeName = targetType ? targetType->FullName() : std::string("engine::GameObject");
        std::string what = "unknown method \"" + call.method + "\" on " + typeName;
        if (!call.argumentKind.empty())
            what += " for a \"" + call.argumentKind + "\" argument";
        context.Error(what);
        return false;
    }

    WiredInvoker invoker;
    invoker.method = method;
    invoker.target = Ref<Object>(target);
    const std::string& kind = call.argumentKind;
    const std::string& text = call.argument;
    bool parsed = true;
    if (kind == "dynamic")
        invoker.dynamic = true;
    else if (kind == "int")
    {
        int32_t value = 0;
        parsed = NumberText::TryParseInt32(text, value);
        invoker.constant = value;
    }
    else if (kind == "float")
    {
        float value = 0;
        parsed = NumberText::TryParseFloat(text, value);
        invoker.constant = value;
    }
    else if (kind == "bool")
    {
        // Exact, case-sensitive match: "True" or "1" is a bad argument.
        parsed = text == "true" || text == "false";
        invoker.constant = text == "true";
    }
    else if (kind == "string")
        invoker.constant = text;
    else if (kind == "object")
    {
        // Set even for empty text, which binds successfully with no object; only non-empty text
        // that finds nothing suitable is an error.
        invoker.objectArgument = true;
        if (!text.empty())
        {
            GameObject* argumentObject = context.Resolver() ? context.Resolver()->FindObject(text) : nullptr;
            Object* argument = nullptr;
            // The object itself is preferred; its components are tried only when the method
            // doesn't accept it.
            if (argumentObject && method->AcceptsObject(argumentObject))
                argument = argumentObject;
            else if (argumentObject)
                // A component parameter takes that object's first component that fits it.
                for (const auto& c : argumentObject->Components())
                    if (!c->IsPendingDestroy() && method->AcceptsObject(c.get()))
                    {
                        argument = c.get();
                        break;
                    }
            if (!argument)
            {
                context.Error("dangling reference \"" + text + "\" (wired call argument)");
                return false;
            }
            invoker.argumentObject = Ref<Object>(argument);
        }
    }
    // A failed parse may have left a value in the invoker, but that is a local and is dropped
    // here.
    if (!parsed)
    {
        context.Error("bad " + kind + " argument \"" + text + "\" for " + call.method);
        return false;
    }
    // Must come before the move, which gives up the invoker's contents.
    call.target = invoker.target;
    call.bound = std::move(invoker);
    return true;
}

// The target is held twice, in the call and inside its invoker, so both must be redirected or the
// copy would still invoke the original.
void WiredCallBinder::Remap(WiredCall& call, const ReferenceMap& map)
{
    auto remap = [&](Ref<Object>& ref)
    {
        // An id missing from the map keeps its reference, so links to objects outside the copied
        // set survive.
        auto it = map.find(ref.Id());
        if (it != map.end())
            ref = Ref<Object>(it->second);
    };
    remap(call.target);
    if (auto* invoker = call.bound.target<WiredInvoker>())
    {
        remap(invoker->target);
        remap(invoker->argumentObject);
    }
}

// Null when the call is unbound, takes another kind of argument, or was bound with empty object
// text.
Object* WiredCallBinder::ArgumentObject(const WiredCall& call)
{
    const auto* invoker = call.bound.target<WiredInvoker>();
    return invoker && invoker->objectArgument ? invoker->argumentObject.Get() : nullptr;
}

}  // namespace engine
