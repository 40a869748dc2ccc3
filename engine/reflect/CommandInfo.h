// CommandInfo: an editor command a component or data asset offers to tools ("Generate Mesh"), run on one
// instance; a component's command takes no argument or one scene object or component.
#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <utility>

namespace engine
{

class Asset;
class GameObject;
class Object;

class CommandInfo
{
public:
    // False when the target or the argument is of another type; the command's own exceptions pass through.
    // A command with a parameter gets nullptr when no argument is given.
    using Runner = std::function<bool(Object& target, Object* argument)>;
    using AssetRunner = std::function<bool(Asset& target)>;
    // The argument a scene object gives: the object itself or its component of the parameter's type, or
    // nullptr.
    using ArgumentFinder = Object* (*)(GameObject& object);

    CommandInfo(std::string name, Runner run, std::type_index parameter = typeid(void),
                ArgumentFinder findArgument = nullptr)
        : name_(std::move(name)), run_(std::move(run)), parameter_(parameter), findArgument_(findArgument)
    {
    }
    CommandInfo(std::string name, AssetRunner run)
        : name_(std::move(name)), runOnAsset_(std::move(run)), parameter_(typeid(void))
    {
    }

    const std::string& Name() const { return name_; }
    bool HasParameter() const { return findArgument_ != nullptr; }
    std::type_index ParameterType() const { return parameter_; }  // typeid(void) without parameter
    Object* FindArgument(GameObject& object) const { return findArgument_ ? findArgument_(object) : nullptr; }
    bool Run(Object& target, Object* argument = nullptr) const { return run_ && run_(target, argument); }
    bool Run(Asset& target) const { return runOnAsset_ && runOnAsset_(target); }

private:
    std::string name_;
    Runner run_;
    AssetRunner runOnAsset_;
    std::type_index parameter_;
    ArgumentFinder findArgument_ = nullptr;
};

}  // namespace engine
