// FieldView: a field as seen from a subclass: the field plus the casts from the subclass to its declaring
// type.
#pragma once

#include <vector>

#include "engine/reflect/FieldInfo.h"

namespace engine
{

class TypeInfo;

class FieldView
{
public:
    using Upcast = void* (*)(void*);

    FieldView(const FieldInfo& field, const TypeInfo& owner, std::vector<Upcast> upcasts)
        : field_(&field), owner_(&owner), upcasts_(std::move(upcasts))
    {
    }

    const FieldInfo& Field() const { return *field_; }
    const FieldInfo* operator->() const { return field_; }
    const TypeInfo& Owner() const { return *owner_; }  // the type that declares the field

    // From a pointer to the viewing type to a pointer to the declaring type.
    void* Adjust(void* self) const
    {
        for (Upcast up : upcasts_)
            self = up(self);
        return self;
    }
    const void* Adjust(const void* self) const { return Adjust(const_cast<void*>(self)); }

    void* Address(void* self) const { return field_->Address(Adjust(self)); }

private:
    const FieldInfo* field_;
    const TypeInfo* owner_;
    std::vector<Upcast> upcasts_;
};

}  // namespace engine
