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
    void* object = nullptr;
    return ConvertTo(object, target);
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
    return ConvertTo(object, target) ? object : nullptr;
}

bool TypeKey::ConvertTo(void*& object, TypeKey target) const
{
#if defined(__GLIBCXX__)
    // The runtime's own handler match, asked without a throw: resolving asks it for every binding, and a
    // throw and unwind costs microseconds. It is called as the unwinder calls it for a thrown pointer.
    return target.descriptor_->pointer->__do_catch(descriptor_->pointer, &object, 1);
#else
    bool caught = false;
    void* converted = target.descriptor_->catcher(descriptor_->thrower, object, caught);
    object = converted;
    return caught;
#endif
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
