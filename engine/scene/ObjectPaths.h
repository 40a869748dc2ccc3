// ObjectPaths: the path a file uses for an object ("Level/Car/Body", "Props/Rock[2]" for the third "Rock").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

class Component;
class GameObject;

// A segment is the object's name; a sibling that shares its name with earlier siblings gets "[k]", k being
// the number of those earlier siblings. Hidden and destroyed objects are not part of any file.
class ObjectPaths
{
public:
    static std::string Join(std::string_view parentPath, std::string_view name, int sameNameIndex);
    // Join's text written into `out`, which has room for JoinedSize bytes; returns the end of it.
    static size_t JoinedSize(std::string_view parentPath, std::string_view name, int sameNameIndex);
    static char* JoinInto(char* out, std::string_view parentPath, std::string_view name, int sameNameIndex);
    static bool IsSaved(const GameObject& object);
    // The component's position among the object's live components of exactly its type (0 for the first).
    static int IndexAmongSameType(const Component& component);
    // "Track/engine::MeshCollider", "Props/Rock[2]/game::Spinner[1]": a component named by its object's path,
    // its registered type name and, after the first, its index among those of its type.
    static std::string ComponentPlace(std::string_view objectPath, const Component& component,
                                      std::string_view typeName);

    // Paths of the roots and all their saved descendants, in pre-order (the order files list them in).
    static void Collect(const std::vector<GameObject*>& roots,
                        std::unordered_map<const GameObject*, std::string>& paths,
                        std::vector<GameObject*>& order);
    // Paths inside one tree, relative to its root (the root itself is "").
    static void CollectRelative(const GameObject& root,
                                std::unordered_map<const GameObject*, std::string>& paths,
                                std::vector<const GameObject*>* order = nullptr);
};

}  // namespace engine
