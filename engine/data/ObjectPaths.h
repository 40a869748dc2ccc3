// ObjectPaths: the path a file uses for an object ("Level/Car/Body", "Props/Rock[2]" for the third "Rock").
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine
{

class GameObject;

// A segment is the object's name; a sibling that shares its name with earlier siblings gets "[k]", k being
// the number of those earlier siblings. Hidden and destroyed objects are not part of any file.
class ObjectPaths
{
public:
    static std::string Join(std::string_view parentPath, std::string_view name, int sameNameIndex);
    static bool IsSaved(const GameObject& object);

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
