/*
 * Turns a type's reflection data into typed pointers at the fields of one live object, so that
 * remote values can be written straight through them, and prints such a field back as text. Of
 * chooses the variant's alternative from the field's kind, and TextOf later branches on that same
 * alternative. The pointers aim at the object's own memory, so a list must not outlive the object
 * it was made for.
 */
#include "sdk/remoteconfig/RemoteField.h"

#include <charconv>
#include <type_traits>

#include "engine/reflect/TypeInfo.h"

namespace tarvel
{

namespace
{
template <class V>
std::string NumberText(V value)
{
    // Even the longest int64_t or double in shortest form fits in 64 characters. to_chars writes
    // no terminator, so result.ptr marks the end. V stays float for a float: 0.1f gives "0.1", not
    // the digits of its double.
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

std::vector<RemoteField> RemoteField::Of(const engine::TypeInfo& type, void* self)
{
    std::vector<RemoteField> fields;
    for (const engine::FieldView& view : type.Fields())
    {
        const engine::FieldInfo& field = view.Field();
        if (field.IsProperty())
            continue;
        void* address = view.Address(self);
        // The null string pointer only fills the variant until the switch sets the real one; a
        // kind that reaches default skips push_back, so it is never handed out.
        RemoteField remote{field.Name(), field.RemoteKeyOrName(), static_cast<std::string*>(nullptr)};
        switch (field.Kind())
        {
            case engine::FieldKind::String:
                remote.target = static_cast<std::string*>(address);
                break;
            case engine::FieldKind::Int32:
                remote.target = static_cast<int32_t*>(address);
                break;
            case engine::FieldKind::Int64:
                remote.target = static_cast<int64_t*>(address);
                break;
            case engine::FieldKind::Bool:
                remote.target = static_cast<bool*>(address);
                break;
            case engine::FieldKind::Float:
                remote.target = static_cast<float*>(address);
                break;
            case engine::FieldKind::Double:
                remote.target = static_cast<double*>(address);
                break;
            default:
                continue;  // remote values never fill the other kinds
        }
        fields.push_back(std::move(remote));
    }
    return fields;
}

std::string RemoteField::TextOf(const Target& target)
{
    return std::visit(
        [](auto* value) -> std::string
        {
            using V = std::remove_pointer_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>)
                return *value;
            else if constexpr (std::is_same_v<V, bool>)
                return *value ? "true" : "false";
            else
                return NumberText(*value);
        },
        target);
}

}  // namespace tarvel
