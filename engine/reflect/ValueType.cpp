/*
 * Classifies a type-erased value description and gives it a readable name. Fixed kinds have
 * constant names, while enums, records, component references and asset references take theirs from
 * the registered type behind target, and lists build theirs from the element. The registry is
 * consulted on each call, so a type registered after the ValueType was built is still found.
 */
#include "engine/reflect/ValueType.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

bool ValueType::IsScalar() const
{
    switch (kind)
    {
        case FieldKind::Bool:
        case FieldKind::Int32:
        case FieldKind::Int64:
        case FieldKind::Float:
        case FieldKind::Double:
        case FieldKind::String:
        case FieldKind::Enum:
        case FieldKind::ObjectRef:
        case FieldKind::AssetRef:
            return true;
        // A kind not listed above counts as non-scalar, so a new scalar kind must be added to the
        // list.
        default:
            return false;
    }
}

const EnumInfo* ValueType::Enum() const
{
    return kind == FieldKind::Enum ? TypeRegistry::FindEnum(target) : nullptr;
}

const TypeInfo* ValueType::Target() const
{
    // typeid(void) is the default of target and means that no type stands behind the value.
    return target == typeid(void) ? nullptr : TypeRegistry::Find(target);
}

std::string ValueType::Name() const
{
    // Tries the registered enum, then the registered type, then the demangled C++ name, so an
    // unregistered target still gets a name. Being a lambda, it costs no lookup for kinds with
    // constant names.
    auto targetName = [&]()
    {
        if (kind == FieldKind::Enum)
            if (const EnumInfo* e = Enum())
                return e->FullName();
        if (const TypeInfo* t = Target())
            return t->FullName();
        return TypeRegistry::DemangledName(target == typeid(void) ? cppType : target);
    };
    switch (kind)
    {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int32:
            return "int32";
        case FieldKind::Int64:
            return "int64";
        case FieldKind::Float:
            return "float";
        case FieldKind::Double:
            return "double";
        case FieldKind::String:
            return "string";
        case FieldKind::Vector2:
            return "engine::Vector2";
        case FieldKind::Vector3:
            return "engine::Vector3";
        case FieldKind::Vector4:
            return "engine::Vector4";
        case FieldKind::Quaternion:
            return "engine::Quaternion";
        case FieldKind::Color:
            return "engine::Color";
        case FieldKind::Curve:
            return "engine::AnimationCurve";
        case FieldKind::Mesh:
            return "engine::Mesh";
        case FieldKind::ObjectRef:
            return "ref<engine::GameObject>";
        case FieldKind::ComponentRef:
            return "ref<" + targetName() + ">";
        case FieldKind::AssetRef:
            return "asset<" + targetName() + ">";
        case FieldKind::List:
            // Recurses through nested lists, so a list of int32 lists becomes "list<list<int32>>".
            // The element must be set for this kind.
            return "list<" + element->Name() + ">";
        case FieldKind::Event:
            return "event";
        case FieldKind::Enum:
        case FieldKind::Record:
            return targetName();
    }
    // Reached only when kind matches no case above.
    return "?";
}

}  // namespace engine
