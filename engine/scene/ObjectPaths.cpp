/*
 * Builds slash-separated paths for objects and components, telling same-name siblings apart by a
 * bracketed index that the first one goes without. The collecting methods walk the hierarchy depth
 * first, parents before children, and add to the caller's map and list without clearing them.
 * Below the starting point, an object that is hidden or pending destruction is skipped with its
 * whole subtree.
 */
#include "engine/scene/ObjectPaths.h"

#include <algorithm>
#include <charconv>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine
{

namespace
{
void CollectChildren(const GameObject& parent, const std::string& parentPath,
                     std::unordered_map<const GameObject*, std::string>& paths,
                     std::vector<GameObject*>* order, std::vector<const GameObject*>* constOrder)
{
    std::unordered_map<std::string_view, int> seen;
    for (const Transform* child : parent.GetTransform().Children())
    {
        GameObject& object = child->GetGameObject();
        if (!ObjectPaths::IsSaved(object))
            continue;
        // Counted only after the check above, so skipped siblings take no number: Box, a hidden
        // Box and another Box give Box and Box[1].
        std::string path = ObjectPaths::Join(parentPath, object.Name(), seen[object.Name()]++);
        if (order)
            order->push_back(&object);
        if (constOrder)
            constOrder->push_back(&object);
        // The recursion can hold this reference while it adds entries, because an unordered_map
        // does not move its elements when it rehashes.
        const std::string& stored = paths[&object] = std::move(path);
        CollectChildren(object, stored, paths, order, constOrder);
    }
}
}  // namespace

namespace
{
// The decimal digits of a same-name index, which is above 0 when it is written at all.
size_t IndexDigits(int sameNameIndex, char (&digits)[16])
{
    return static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, sameNameIndex).ptr - digits);
}
}  // namespace

// Must match what JoinInto writes exactly, since Join sizes its string from it. Parent A/B, name
// Box and index 12 give 3 + 1 + 3 + 2 + 2 = 11, for A/B/Box[12].
size_t ObjectPaths::JoinedSize(std::string_view parentPath, std::string_view name, int sameNameIndex)
{
    char digits[16];
    return (parentPath.empty() ? 0 : parentPath.size() + 1) + name.size() +
           (sameNameIndex > 0 ? IndexDigits(sameNameIndex, digits) + 2 : 0);
}

// Writes no terminator and checks no bounds: out must have room for JoinedSize characters. Returns
// the position after the last one written.
char* ObjectPaths::JoinInto(char* out, std::string_view parentPath, std::string_view name, int sameNameIndex)
{
    if (!parentPath.empty())
    {
        out = std::copy(parentPath.begin(), parentPath.end(), out);
        *out++ = '/';
    }
    out = std::copy(name.begin(), name.end(), out);
    if (sameNameIndex > 0)
    {
        char digits[16];
        const size_t count = IndexDigits(sameNameIndex, digits);
        *out++ = '[';
        out = std::copy(digits, digits + count, out);
        *out++ = ']';
    }
    return out;
}

std::string ObjectPaths::Join(std::string_view parentPath, std::string_view name, int sameNameIndex)
{
    std::string path(JoinedSize(parentPath, name, sameNameIndex), '\0');
    JoinInto(path.data(), parentPath, name, sameNameIndex);
    return path;
}

bool ObjectPaths::IsSaved(const GameObject& object)
{
    return !object.Hidden() && !object.IsPendingDestroy();
}

int ObjectPaths::IndexAmongSameType(const Component& component)
{
    int index = 0;
    const std::type_info& type = typeid(component);
    for (const auto& c : component.GetGameObject().Components())
    {
        if (c.get() == &component)
            return index;
        // Components pending destruction take no index, and typeid compares the exact dynamic
        // type, so a derived class is counted apart from its base.
        if (const Component& held = *c; !held.IsPendingDestroy() && typeid(held) == type)
            ++index;
    }
    return index;
}

std::string ObjectPaths::ComponentPlace(std::string_view objectPath, const Component& component,
                                        std::string_view typeName)
{
    std::string place(objectPath);
    place += '/';
    place += typeName;
    if (const int index = IndexAmongSameType(component); index > 0)
    {
        place += '[';
        place += std::to_string(index);
        place += ']';
    }
    return place;
}

void ObjectPaths::Collect(const std::vector<GameObject*>& roots,
                          std::unordered_map<const GameObject*, std::string>& paths,
                          std::vector<GameObject*>& order)
{
    // Roots are numbered among themselves, like siblings under one parent.
    std::unordered_map<std::string_view, int> seen;
    for (GameObject* root : roots)
    {
        if (!IsSaved(*root))
            continue;
        order.push_back(root);
        const std::string& stored = paths[root] = Join("", root->Name(), seen[root->Name()]++);
        CollectChildren(*root, stored, paths, &order, nullptr);
    }
}

void ObjectPaths::CollectRelative(const GameObject& root,
                                  std::unordered_map<const GameObject*, std::string>& paths,
                                  std::vector<const GameObject*>* order)
{
    // Entered without the IsSaved test, so even a hidden root is included. Its empty path makes
    // Join leave out the slash: a child Box is just Box.
    paths[&root] = "";
    if (order)
        order->push_back(&root);
    CollectChildren(root, "", paths, nullptr, order);
}

}  // namespace engine
