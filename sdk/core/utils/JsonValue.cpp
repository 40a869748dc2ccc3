/*
 * Holds the parts of JsonValue that branch on the stored type: numeric conversion, type names and
 * the error for a wrong type. The conversions pick the stored alternative by GetType and widen or
 * truncate it. Values that are not numbers end in ThrowWrongType, which builds its message from
 * TypeName.
 */
#include "sdk/core/utils/JsonValue.h"

#include <string>

namespace tarvel
{

bool JsonValue::IsNumber() const
{
    switch (GetType())
    {
        case Type::Int:
        case Type::Long:
        case Type::Float:
        case Type::Double:
            return true;
        default:
            return false;
    }
}

// Int and Float convert exactly. A Long beyond 2^53 may be rounded: 9007199254740993 becomes
// 9007199254740992.
double JsonValue::ToDouble() const
{
    switch (GetType())
    {
        case Type::Int:
            return std::get<std::int32_t>(value_);
        case Type::Long:
            return static_cast<double>(std::get<std::int64_t>(value_));
        case Type::Float:
            return std::get<float>(value_);
        case Type::Double:
            return std::get<double>(value_);
        default:
            // Does not return, so no value is needed after the switch.
            ThrowWrongType(Type::Double);
    }
}

// Fractions are cut, not rounded: 2.9 gives 2 and -2.9 gives -2.
std::int64_t JsonValue::ToInt64() const
{
    switch (GetType())
    {
        case Type::Int:
            return std::get<std::int32_t>(value_);
        case Type::Long:
            return std::get<std::int64_t>(value_);
        case Type::Float:
            return static_cast<std::int64_t>(std::get<float>(value_));
        case Type::Double:
            return static_cast<std::int64_t>(std::get<double>(value_));
        default:
            ThrowWrongType(Type::Long);
    }
}

// The views refer to string literals and stay valid for the whole run.
std::string_view JsonValue::TypeName(Type type)
{
    switch (type)
    {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "bool";
        case Type::Int:
            return "int";
        case Type::Long:
            return "long";
        case Type::Float:
            return "float";
        case Type::Double:
            return "double";
        case Type::String:
            return "string";
        case Type::Array:
            return "list";
        case Type::Object:
            return "dictionary";
    }
    return "unknown";
}

void JsonValue::ThrowWrongType(Type wanted) const
{
    throw std::logic_error("JsonValue holds " + std::string(TypeName(GetType())) + ", not " +
                           std::string(TypeName(wanted)));
}

}  // namespace tarvel
