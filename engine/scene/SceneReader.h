// SceneReader: builds the objects of a scene or template file, reporting every problem with its location.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/FlatJson.h"

namespace engine
{

class GameObject;
class Transform;

// File layout: {"objects": [...]}, parents listed before their children. A plain object:
//   {"name", "parent" (a path, absent for roots), "active", "layer", "tag", "position", "rotation" (x, y, z,
//   w),
//    "scale", "components": [{"type", "enabled", "fields": {...}}]}
// A template instance: {"name", "template" (content path), "parent", "active", ..., "scale",
//   "overrides": [{"path" (inside the template, "" for its root), "component", "index", "field", "value"}],
//   "components": [{"path", "type", "enabled", "fields"}] (components added to the instance)}
// References name objects by path ("Level/Car/Body") and components by object path and type.
// A mesh is stored once, inline at the first field holding it; a later field holding the same mesh is
// {"$meshRef": "Track/engine::MeshFilter/mesh"}: the object path, the component type ("[k]" after its first
// of that type on the object) and the field path of that first field. Mesh arrays are flat numbers.
class SceneReader
{
public:
    struct Result
    {
        std::vector<GameObject*> roots;
        int errors = 0;
    };

    // Roots go under `parent` (a template's holder) or, with nullptr, into the scene being filled (or the
    // active one). Creation callbacks do not run here: components are attached deferred.
    static Result Read(const nlohmann::ordered_json& document, const std::string& label, Transform* parent);
    // The same reading over a flat document, whose text must outlive the call.
    static Result Read(const FlatJson::Value& document, const std::string& label, Transform* parent);
};

}  // namespace engine
