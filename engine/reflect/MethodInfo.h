// MethodInfo: a method that scene-wired event lists may call, with no argument or one.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <typeindex>

#include "engine/reflect/ArgumentConverter.h"

namespace engine
{

class Object;

class MethodInfo
{
public:
    // False when the target is of another type or the argument does not convert; the method's own
    // exceptions pass through.
    using Invoker = std::function<bool(Object& target, const std::any* argument)>;
    using Acceptor = bool (*)(std::type_index);
    using ObjectAcceptor = bool (*)(Object*);

    MethodInfo(std::string name, ArgumentKind argument, std::type_index parameter, Invoker invoke,
               Acceptor accepts, ObjectAcceptor acceptsObject)
        : name_(std::move(name)),
          argument_(argument),
          parameter_(parameter),
          invoke_(std::move(invoke)),
          accepts_(accepts),
          acceptsObject_(acceptsObject)
    {
    }

    const std::string& Name() const { return name_; }
    ArgumentKind Argument() const { return argument_; }
    std::type_index ParameterType() const { return parameter_; }  // typeid(void) without argument
    bool HasParameter() const { return argument_ != ArgumentKind::None; }
    // Whether an event argument of this type converts to the parameter.
    bool Accepts(std::type_index type) const { return accepts_ && accepts_(type); }
    // For an object parameter: whether this object or component can be passed.
    bool AcceptsObject(Object* object) const { return acceptsObject_ && acceptsObject_(object); }

    bool Invoke(Object& target, const std::any* argument = nullptr) const
    {
        return invoke_(target, argument);
    }

private:
    std::string name_;
    ArgumentKind argument_;
    std::type_index parameter_;
    Invoker invoke_;
    Acceptor accepts_;
    ObjectAcceptor acceptsObject_;
};

}  // namespace engine
