#include "sdk/core/container/TypeKey.h"

#include "engine/reflect/TypeRegistry.h"

namespace tarvel
{

bool TypeKey::IsAssignableTo(TypeKey target) const
{
    if (*this == target)
    {
        return true;
    }
    if (const engine::TypeInfo* info = engine::TypeRegistry::Find(Info()))
    {
        return info->IsAssignableTo(target.Info());
    }
    bool caught = false;
    target.descriptor_->catcher(descriptor_->thrower, nullptr, caught);
    return caught;
}

void* TypeKey::UpCast(void* object, TypeKey target) const
{
    if (*this == target)
    {
        return object;
    }
    if (const engine::TypeInfo* info = engine::TypeRegistry::Find(Info()))
    {
        return info->UpcastTo(object, target.Info());
    }
    bool caught = false;
    void* converted = target.descriptor_->catcher(descriptor_->thrower, object, caught);
    return caught ? converted : nullptr;
}

std::string TypeKey::ShortNameOf(const std::type_info& type)
{
    if (const engine::TypeInfo* info = engine::TypeRegistry::Find(type))
    {
        return info->Name();
    }
    return engine::TypeRegistry::ShortNameOf(engine::TypeRegistry::DemangledName(type));
}

std::string TypeKey::FullNameOf(const std::type_info& type)
{
    if (const engine::TypeInfo* info = engine::TypeRegistry::Find(type))
    {
        return info->FullName();
    }
    return engine::TypeRegistry::DemangledName(type);
}

}  // namespace tarvel
