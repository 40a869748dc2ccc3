// SceneWriter: writes objects back in the file layout SceneReader reads, template instances as overrides.
#pragma once

#include <string>
#include <vector>

namespace engine
{

class GameObject;

class SceneWriter
{
public:
    // The file text for these roots and their descendants (hidden objects left out). Objects are listed
    // in pre-order, components and fields in declaration order, so that the same objects always give the
    // same bytes. `label` names the file in warnings.
    static std::string Write(const std::vector<GameObject*>& roots, const std::string& label);
};

}  // namespace engine
