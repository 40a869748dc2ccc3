// Asset: a shared, loaded-once piece of content (a data asset or an object template) known by its path.
#pragma once

#include <string>

namespace engine
{

class Asset
{
public:
    virtual ~Asset() = default;

    // The content path without extension ("resources/Currencies/Gas"); empty for assets made in code.
    const std::string& Path() const { return path_; }
    // The file name without extension ("Gas"), or the name given in code.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    friend class AssetStore;
    std::string path_;
    std::string name_;
};

}  // namespace engine
