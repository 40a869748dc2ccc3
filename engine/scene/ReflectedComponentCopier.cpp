/*
 * Copies a component by creating a new one of its registered type and copying the registered
 * fields over. References are redirected in a second step, RemapReferences, once the caller has a
 * map from the originals to their copies.
 */
#include "engine/scene/ReflectedComponentCopier.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/MissingComponent.h"
#include "engine/scene/ValueCodec.h"

namespace engine
{

ReflectedComponentCopier& ReflectedComponentCopier::Instance()
{
    static ReflectedComponentCopier copier;
    return copier;
}

void ReflectedComponentCopier::Install()
{
    SetComponentCopier(&Instance());
}

std::unique_ptr<Component> ReflectedComponentCopier::Clone(const Component& source)
{
    // Handled before the registry lookup, because what a MissingComponent carries is its record,
    // not registered fields.
    if (const auto* missing = dynamic_cast<const MissingComponent*>(&source))
    {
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
    // FromObject is given a non-const pointer, though the source is only copied from.
    ValueCodec::CopyFields(*type, type->FromObject(const_cast<Component*>(&source)),
                           type->FromObject(copy.get()));
    return copy;
}

void ReflectedComponentCopier::RemapReferences(Component& copy, const ReferenceMap& map)
{
    if (const TypeInfo* type = TypeRegistry::Of(copy))
        ValueCodec::RemapFields(*type, type->FromObject(&copy), map);
}

}  // namespace engine
