// CommandInfo: an editor command a component or data asset offers to tools ("Generate Mesh"), run on one
// instance.
#pragma once

#include <functional>
#include <string>

namespace engine
{

class Asset;
class Object;

class CommandInfo
{
public:
    // False when the target is of another type; the command's own exceptions pass through.
    using Runner = std::function<bool(Object& target)>;
    using AssetRunner = std::function<bool(Asset& target)>;

    CommandInfo(std::string name, Runner run) : name_(std::move(name)), run_(std::move(run)) {}
    CommandInfo(std::string name, AssetRunner run) : name_(std::move(name)), runOnAsset_(std::move(run)) {}

    const std::string& Name() const { return name_; }
    bool Run(Object& target) const { return run_ && run_(target); }
    bool Run(Asset& target) const { return runOnAsset_ && runOnAsset_(target); }

private:
    std::string name_;
    Runner run_;
    AssetRunner runOnAsset_;
};

}  // namespace engine
