// IReferenceResolver: finds the object an authored path names, within the file being read.
#pragma once

#include <string_view>

namespace engine
{

class GameObject;

class IReferenceResolver
{
public:
    virtual ~IReferenceResolver() = default;
    // nullptr when no object of the file has this path.
    virtual GameObject* FindObject(std::string_view path) const = 0;
};

}  // namespace engine
