// ObjectTemplate: an object tree loaded from a template file; instantiating it copies the tree.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/reflect/Asset.h"

namespace engine
{

class FlatJson;
class GameObject;
class Transform;
struct FileBytes;
struct Quaternion;
struct Vector3;

// The tree itself (the prototype) lives, inactive and hidden, under a holder object kept across scene loads,
// so that nothing of it ever runs; it is rebuilt from the file's text if the world was reset.
class ObjectTemplate : public Asset, public std::enable_shared_from_this<ObjectTemplate>
{
public:
    ObjectTemplate();
    ~ObjectTemplate() override;

    // The prototype's root: read its name, scale or components, or pass it to GameObject::Instantiate.
    GameObject& Root() const;

    // A copy under the parent (or at the root of the active scene), keeping the template's local pose.
    // References inside the tree point into the copy; all creation callbacks run before it returns.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // A copy at a world position and rotation.
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr) const;

private:
    friend class AssetStore;
    GameObject* Link(GameObject* copy) const;

    // The file as read: its text with the flat nodes over it, or the document when the flat reader handed
    // the text back.
    std::unique_ptr<FileBytes> text_;
    std::unique_ptr<FlatJson> flat_;
    std::unique_ptr<nlohmann::ordered_json> document_;
    mutable Ref<GameObject> root_;
};

}  // namespace engine
