// ValueTypeOf<T>(): the one ValueType describing C++ type T; a compile error names unsupported field types.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/WiredEvent.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/ValueType.h"

namespace engine
{

namespace detail
{
template <class T>
struct IsVector : std::false_type
{
};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type
{
    using Element = E;
};
template <class T>
struct IsRef : std::false_type
{
};
template <class T>
struct IsRef<Ref<T>> : std::true_type
{
    using Target = T;
};
template <class T>
struct IsSharedPtr : std::false_type
{
};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type
{
    using Target = T;
};
template <class T>
struct IsWiredEvent : std::false_type
{
};
template <class... Args>
struct IsWiredEvent<WiredEvent<Args...>> : std::true_type
{
    // An argument declared const std::string& is listed as std::string, since std::decay_t drops
    // the reference and const. An event without arguments gives an empty vector.
    static std::vector<std::type_index> Arguments()
    {
        return {std::type_index(typeid(std::decay_t<Args>))...};
    }
};

// The tests match exact types from top to bottom, and if constexpr discards the branches not
// taken, so the static_asserts inside one branch judge only the types that reach it.
template <class T>
constexpr FieldKind KindOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<T, int32_t>)
        return FieldKind::Int32;
    else if constexpr (std::is_same_v<T, int64_t>)
        return FieldKind::Int64;
    else if constexpr (std::is_same_v<T, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return FieldKind::Double;
    else if constexpr (std::is_same_v<T, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_enum_v<T>)
        return FieldKind::Enum;
    else if constexpr (std::is_same_v<T, Vector2>)
        return FieldKind::Vector2;
    else if constexpr (std::is_same_v<T, Vector3>)
        return FieldKind::Vector3;
    else if constexpr (std::is_same_v<T, Vector4>)
        return FieldKind::Vector4;
    else if constexpr (std::is_same_v<T, Quaternion>)
        return FieldKind::Quaternion;
    else if constexpr (std::is_same_v<T, Color>)
        return FieldKind::Color;
    else if constexpr (std::is_same_v<T, AnimationCurve>)
        return FieldKind::Curve;
    else if constexpr (IsRef<T>::value)
    {
        using Target = typename IsRef<T>::Target;
        // std::is_base_of needs the complete Target, so its header must be included wherever such
        // a field is described. Component counts as its own base, so Ref<Component> passes.
        static_assert(std::is_same_v<Target, GameObject> || std::is_base_of_v<Component, Target>,
                      "a Ref field points at a GameObject or a Component subclass");
        return std::is_same_v<Target, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
    }
    else if constexpr (IsSharedPtr<T>::value)
    {
        using Target = typename IsSharedPtr<T>::Target;
        static_assert(std::is_same_v<Target, Mesh> || std::is_base_of_v<Asset, Target>,
                      "a shared_ptr field holds a Mesh or an Asset subclass");
        return std::is_same_v<Target, Mesh> ? FieldKind::Mesh : FieldKind::AssetRef;
    }
    else if constexpr (IsVector<T>::value)
        return FieldKind::List;
    else if constexpr (IsWiredEvent<T>::value)
        return FieldKind::Event;
    else
    {
        // Default construction and copy assignment are demanded because the construct and copy
        // hooks use them. A scalar missing from the list above, such as char, also ends here and
        // fails because it is not a class.
        static_assert(
            std::is_class_v<T> && std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>,
            "unsupported field type: use bool, int32_t, int64_t, float, double, std::string, an enum, "
            "a math value, AnimationCurve, Ref<...>, std::shared_ptr<asset>, MeshPtr, std::vector, "
            "WiredEvent or a registered record");
        static_assert(!std::is_base_of_v<Object, T>, "objects and components are referenced through Ref<T>");
        return FieldKind::Record;
    }
}

// Splits shared_ptr fields the way KindOf does: a Mesh pointer keeps its own kind and gets no
// asset hooks from MakeValueType.
template <class T>
constexpr bool IsAssetPointer()
{
    if constexpr (IsSharedPtr<T>::value)
        return !std::is_same_v<typename IsSharedPtr<T>::Target, Mesh>;
    else
        return false;
}

// Declared ahead because the two templates call each other: describing std::vector<float> asks
// ValueTypeOf for float while the vector's own description is being built.
template <class T>
ValueType MakeValueType();
}  // namespace detail

template <class T>
const ValueType& ValueTypeOf()
{
    // Built on first use, once per T, and at a fixed address, which lets a list keep a plain
    // pointer to its element type. A record's fields are not visited while it is built, so a
    // record holding a vector of itself does not re-enter this initialisation.
    static const ValueType type = detail::MakeValueType<T>();
    return type;
}

namespace detail
{
template <class T>
ValueType MakeValueType()
{
    ValueType v;
    v.kind = KindOf<T>();
    v.cppType = typeid(T);
    // new T() value-initialises, so an int32_t starts at 0 and a float at 0.0. The caller owns the
    // result and gives it back through destroy of the same ValueType.
    v.construct = []() -> void*
    {
        return new T();
    };
    // The void* hooks cast without a check, so p must be the address of a T; here it must also
    // have come from construct, not from a field inside an object.
    v.destroy = [](void* p)
    {
        delete static_cast<T*>(p);
    };
    if constexpr (IsWiredEvent<T>::value)
    {
        // Only the authored calls travel with a copy; listeners added by code belong to the original.
        v.copy = [](void* d, const void* s)
        {
            static_cast<T*>(d)->Wired() = static_cast<const T*>(s)->Wired();
        };
        // Hands out the event's own list, not a copy, so edits through the pointer change the
        // event.
        v.wired = [](void* p) -> std::vector<WiredCall>*
        {
            return &static_cast<T*>(p)->Wired();
        };
        v.eventArguments = IsWiredEvent<T>::Arguments();
        v.mayReference = true;
    }
    else
        v.copy = [](void* d, const void* s)
        {
            *static_cast<T*>(d) = *static_cast<const T*>(s);
        };

    if constexpr (std::is_enum_v<T>)
    {
        v.target = typeid(T);
        // int64_t carries enums of different underlying types through one signature: an enumerator
        // with value 2 reads as 2, and setEnum casts 2 back to it.
        v.getEnum = [](const void* p)
        {
            return static_cast<int64_t>(*static_cast<const T*>(p));
        };
        v.setEnum = [](void* p, int64_t value)
        {
            *static_cast<T*>(p) = static_cast<T>(value);
        };
    }
    else if constexpr (IsRef<T>::value)
    {
        using Target = typename IsRef<T>::Target;
        v.target = typeid(Target);
        v.getId = [](const void* p)
        {
            return static_cast<const T*>(p)->Id();
        };
        v.getObject = [](const void* p) -> Object*
        {
            return static_cast<const T*>(p)->Get();
        };
        // A null object clears the reference: the cast yields null, the test lets it through and
        // an empty Ref is stored. An object of the wrong class returns false and leaves the field
        // as it was.
        v.setObject = [](void* p, Object* object)
        {
            Target* typed = dynamic_cast<Target*>(object);
            if (object && !typed)
                return false;
            *static_cast<T*>(p) = T(typed);
            return true;
        };
        v.mayReference = true;
    }
    else if constexpr (IsAssetPointer<T>())
    {
        using Target = typename IsSharedPtr<T>::Target;
        v.target = typeid(Target);
        // The returned pointer shares ownership with the field, so the asset stays alive while the
        // caller holds it.
        v.getAsset = [](const void* p) -> std::shared_ptr<Asset>
        {
            return *static_cast<const T*>(p);
        };
        // Follows the same rule as setObject: null empties the field, and an asset of another
        // class is refused without touching it.
        v.setAsset = [](void* p, const std::shared_ptr<Asset>& asset)
        {
            auto typed = std::dynamic_pointer_cast<Target>(asset);
            if (asset && !typed)
                return false;
            *static_cast<T*>(p) = std::move(typed);
            return true;
        };
    }
    else if constexpr (IsVector<T>::value)
    {
        using Element = typename IsVector<T>::Element;
        // Nested lists form a chain: std::vector<std::vector<float>> leads to a List, whose
        // element is a List, whose element is Float.
        v.element = &ValueTypeOf<Element>();
        v.size = [](const void* p)
        {
            return static_cast<const T*>(p)->size();
        };
        // Growing adds value-initialised elements and shrinking destroys those at the end; either
        // may invalidate pointers obtained earlier from at.
        v.resize = [](void* p, size_t n)
        {
            static_cast<T*>(p)->resize(n);
        };
        // The index is not checked, so i must be below size.
        v.at = [](void* p, size_t i) -> void*
        {
            return &(*static_cast<T*>(p))[i];
        };
        // Passed up from the element: a vector of Refs may reference objects because its Ref type
        // does.
        v.mayReference = v.element->mayReference;
    }
    else if constexpr (KindOf<T>() == FieldKind::Record)
    {
        v.target = typeid(T);
        v.mayReference = true;  // decided by the record's fields, known only once it is registered
    }
    return v;
}
}  // namespace detail

}  // namespace engine
