// CommandInfo: an editor command a component offers to tools ("Generate Mesh"), run on one instance.
#pragma once

#include <functional>
#include <string>

namespace engine
{

class Object;

class CommandInfo
{
public:
    // False when the target is of another type; the command's own exceptions pass through.
    using Runner = std::function<bool(Object& target)>;

    CommandInfo(std::string name, Runner run) : name_(std::move(name)), run_(std::move(run)) {}

    const std::string& Name() const { return name_; }
    bool Run(Object& target) const { return run_(target); }

private:
    std::string name_;
    Runner run_;
};

}  // namespace engine
