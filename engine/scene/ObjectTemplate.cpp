#include "engine/scene/ObjectTemplate.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/FlatJson.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/TemplateLinks.h"

namespace engine
{

ObjectTemplate::ObjectTemplate() = default;

// The prototype is not destroyed here: this may run at exit, after the object table is gone
// (AssetStore::Clear destroys prototypes while the world is alive).
ObjectTemplate::~ObjectTemplate() = default;

GameObject& ObjectTemplate::Root() const
{
    if (!root_)
        root_ = AssetStore::BuildPrototype(*this);
    return *root_;
}

GameObject* ObjectTemplate::Link(GameObject* copy) const
{
    // In the editor a copy stays an instance of its template, so saving the scene writes only its overrides.
    if (copy && !Runtime::IsPlaying())
        TemplateLinks::LinkCopy(*copy, Root(), std::const_pointer_cast<ObjectTemplate>(shared_from_this()));
    return copy;
}

GameObject* ObjectTemplate::Instantiate(Transform* parent) const
{
    return Link(GameObject::Instantiate(Root(), parent));
}

GameObject* ObjectTemplate::Instantiate(const Vector3& position, const Quaternion& rotation,
                                        Transform* parent) const
{
    return Link(GameObject::Instantiate(Root(), position, rotation, parent));
}

}  // namespace engine
