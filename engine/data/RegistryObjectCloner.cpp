/*
 * Copies a component by creating a new one of its registered type and copying the registered
 * fields into it. References are redirected in a separate call, which looks the type up again from
 * the copy.
 */
#include "engine/data/RegistryObjectCloner.h"

#include "engine/core/GameObject.h"
#include "engine/data/MissingComponent.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/ValueCodec.h"

namespace engine
{

RegistryObjectCloner& RegistryObjectCloner::Instance()
{
    static RegistryObjectCloner cloner;
    return cloner;
}

void RegistryObjectCloner::Install()
{
    SetObjectCloner(&Instance());
}

std::unique_ptr<Component> RegistryObjectCloner::Clone(const Component& source)
{
    if (const auto* missing = dynamic_cast<const MissingComponent*>(&source))
    {
        // This type registers no properties, so a field copy would lose the record; it is handed
        // over directly.
        auto copy = std::make_unique<MissingComponent>();
        copy->SetRecord(missing->Record());
        return copy;
    }
    const TypeInfo* type = TypeRegistry::Of(source);
    if (!type || !type->IsComponent() || !type->CanCreate())
        return nullptr;
    std::unique_ptr<Component> copy = type->Create<Component>();
    if (!copy)
        return nullptr;
    // The cast only lets FromObject accept the source, which is the side being read.
    ValueCodec::CopyFields(*type, type->FromObject(const_cast<Component*>(&source)),
                           type->FromObject(copy.get()));
    return copy;
}

void RegistryObjectCloner::RemapReferences(Component& copy, const ReferenceMap& map)
{
    if (const TypeInfo* type = TypeRegistry::Of(copy))
        ValueCodec::RemapFields(*type, type->FromObject(&copy), map);
}

}  // namespace engine
