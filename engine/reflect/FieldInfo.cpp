/*
 * Moves field values in and out of objects through untyped pointers. A field with an address is
 * copied in place by its ValueType; a property goes through its getter and setter. Enum access
 * offers the value as int64_t, using a temporary of the real type when there is no address.
 */
#include "engine/reflect/FieldInfo.h"

#include <memory>

namespace engine
{

namespace
{
// A heap value of a type-erased type, for property fields.
struct Temporary
{
    const ValueType& type;
    void* value;
    explicit Temporary(const ValueType& t) : type(t), value(t.construct()) {}
    ~Temporary() { type.destroy(value); }
    // A copy would destroy the same heap value twice.
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
};
}  // namespace

void FieldInfo::GetValue(const void* self, void* value) const
{
    // The address function takes a mutable pointer, but the object is only the source of the copy
    // here.
    if (address_)
        type_->copy(value, address_(const_cast<void*>(self)));
    else if (get_)
        get_(self, value);
}

void FieldInfo::SetValue(void* self, const void* value) const
{
    if (address_)
        type_->copy(address_(self), value);
    else if (set_)
        set_(self, value);
}

std::optional<int64_t> FieldInfo::GetEnumValue(const void* self) const
{
    if (type_->kind != FieldKind::Enum)
        return std::nullopt;
    if (const void* address = Address(self))
        return type_->getEnum(address);
    // The getter assigns into an existing value, so the temporary must be constructed before the
    // call.
    Temporary temp(*type_);
    GetValue(self, temp.value);
    return type_->getEnum(temp.value);
}

bool FieldInfo::SetEnumValue(void* self, int64_t value) const
{
    if (type_->kind != FieldKind::Enum)
        return false;
    if (void* address = Address(self))
    {
        type_->setEnum(address, value);
        return true;
    }
    Temporary temp(*type_);
    type_->setEnum(temp.value, value);
    // Changing the temporary does not reach the object; the setter has to be called with it.
    SetValue(self, temp.value);
    return true;
}

}  // namespace engine
