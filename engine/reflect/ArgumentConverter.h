// ArgumentConverter<V>: turns the argument of a scene-wired call (a std::any) into a method's parameter type.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/reflect/ArgumentKind.h"

namespace engine
{

namespace detail
{
// The number helpers return whether the value could be read and hand the result back through out.
bool AnyToInt64(const std::any& a, int64_t& out);
bool AnyToDouble(const std::any& a, double& out);
bool IsNumberType(std::type_index type);
bool IsIntegerType(std::type_index type);
// isObject tells a null object pointer, which is a valid argument, from a value that is no object
// at all; the returned pointer alone could not.
Object* AnyToObject(const std::any& a, bool& isObject);
}  // namespace detail

// Each method picks its branch from V at compile time. Accepts looks only at the argument's type,
// while Convert looks at the value, so Convert can still fail after Accepts said yes: an Object*
// may point to a component of another class than V.
template <class V>
class ArgumentConverter
{
public:
    static constexpr ArgumentKind Kind()
    {
        // Enums and integers other than int32_t and int64_t end up as Other, although Convert does
        // handle them.
        if constexpr (std::is_same_v<V, bool>)
            return ArgumentKind::Bool;
        else if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t>)
            return ArgumentKind::Int;
        else if constexpr (std::is_floating_point_v<V>)
            return ArgumentKind::Float;
        else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>)
            return ArgumentKind::String;
        else if constexpr (IsObjectPointer())
            return ArgumentKind::Object;
        else
            return ArgumentKind::Other;
    }

    static bool Convert(const std::any& a, V& out)
    {
        // The pointer form of any_cast gives nullptr on a mismatch or an empty any instead of
        // throwing. For a V outside the branches below, such as a plain struct, this exact match
        // is the one way to succeed.
        if (const V* exact = std::any_cast<V>(&a))
        {
            out = *exact;
            return true;
        }
        if constexpr (std::is_arithmetic_v<V>)
        {
            double number = 0;
            int64_t integer = 0;
            // The integer route comes first because a 64-bit integer sent through double can lose
            // digits beyond 2^53. For a bool parameter, any non-zero number becomes true.
            if (detail::AnyToInt64(a, integer))
            {
                out = static_cast<V>(integer);
                return true;
            }
            if (detail::AnyToDouble(a, number))
            {
                out = static_cast<V>(number);
                return true;
            }
            return false;
        }
        else if constexpr (std::is_enum_v<V>)
        {
            int64_t integer = 0;
            if (!detail::AnyToInt64(a, integer))
                return false;
            // The number is not compared with the enum's registered names.
            out = static_cast<V>(integer);
            return true;
        }
        else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>)
        {
            // With V = std::string_view, out refers to the characters held by or pointed to from
            // the argument, so the argument must outlive its use.
            if (const auto* s = std::any_cast<std::string>(&a))
                out = *s;
            else if (const auto* c = std::any_cast<const char*>(&a))
                out = *c;
            else if (const auto* v = std::any_cast<std::string_view>(&a))
                out = V(*v);
            else
                return false;
            return true;
        }
        else if constexpr (IsObjectPointer())
        {
            bool isObject = false;
            Object* object = detail::AnyToObject(a, isObject);
            if (!isObject)
                return false;
            out = dynamic_cast<V>(object);
            // A null object converts to a null V and succeeds. A non-null object that is not a V
            // makes the cast give nullptr, and that counts as failure.
            return object == nullptr || out != nullptr;
        }
        else
            return false;
    }

    // Whether an event argument of this type can be passed on.
    static bool Accepts(std::type_index type)
    {
        if (type == typeid(V))
            return true;
        if constexpr (std::is_arithmetic_v<V>)
            return detail::IsNumberType(type);
        else if constexpr (std::is_enum_v<V>)
            return detail::IsIntegerType(type);
        else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>)
            return type == typeid(std::string) || type == typeid(const char*) ||
                   type == typeid(std::string_view);
        else if constexpr (IsObjectPointer())
            return type == typeid(Object*) || type == typeid(GameObject*) || type == typeid(Component*);
        else
            return false;
    }

private:
    static constexpr bool IsObjectPointer()
    {
        // The pointer test comes first so that a class derived from Object, taken by value, does
        // not count. The class pointed to must be fully defined here, since is_base_of needs its
        // bases.
        if constexpr (std::is_pointer_v<V>)
            return std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<V>>>;
        else
            return false;
    }
};

}  // namespace engine
