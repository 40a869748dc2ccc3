// TypeRegistry: every registered type and enum, by C++ type and by name; registration is explicit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumBuilder.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/ValueTypeOf.h"

namespace engine
{

class Asset;
class Object;
template <class T>
class TypeBuilder;

// A type registers once, through the one Reflect function next to it:
//     static void Reflect(TypeBuilder<RoadMeshBuilder>& t) { t.Base<Component>(); t.Field("width", ...); }
// (or a free `void Reflect(TypeBuilder<X>&)` in X's namespace). Each library has a Register...Types()
// function that apps and tests call; registering twice is harmless. Types used by a registered type's
// fields, bases and required components register along with it when they have a Reflect function.
class TypeRegistry
{
public:
    template <class T>
    static const TypeInfo& Register();
    // For types whose declaration we do not own: the reflect callable stands in for T::Reflect.
    template <class T, class F>
    static const TypeInfo& Register(F&& reflect);
    template <class E>
    static const EnumInfo& RegisterEnum();
    template <class E, class F>
    static const EnumInfo& RegisterEnum(F&& reflect);

    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Find()
    {
        return Find(typeid(T));
    }
    // The full name ("tarvel::Settings"), else a short name that only one type has ("Settings").
    static const TypeInfo* FindByName(std::string_view name);
    // The registered dynamic type of a live object or asset (nullptr when it is not registered).
    static const TypeInfo* Of(const Object& object);
    static const TypeInfo* Of(const Asset& asset);

    static const EnumInfo* FindEnum(std::type_index type);
    template <class E>
    static const EnumInfo* FindEnum()
    {
        return FindEnum(typeid(E));
    }
    static const EnumInfo* FindEnumByName(std::string_view name);

    static std::vector<const TypeInfo*> Types();  // in registration order
    // Bumped by every registration (caches of inherited fields follow it).
    static uint64_t Generation();

    // "game::GameManager" from the C++ type, the default full name.
    static std::string DemangledName(std::type_index type);
    static std::string ShortNameOf(std::string_view fullName);

private:
    template <class T>
    static void Prepare(TypeInfo& info);
    static TypeInfo& Add(std::type_index type);
    static void Index(TypeInfo& info);
    static EnumInfo& AddEnum(std::type_index type);
    static void IndexEnum(EnumInfo& info);
};

}  // namespace engine

#include "engine/reflect/TypeBuilder.h"

namespace engine
{

namespace detail
{
template <class T>
concept HasMemberReflect = requires(TypeBuilder<T>& b)
{
    T::Reflect(b);
};
template <class T>
concept HasFreeReflect = requires(TypeBuilder<T>& b)
{
    Reflect(b);
};
template <class E>
concept HasEnumReflect = requires(EnumBuilder<E>& b)
{
    Reflect(b);
};

template <class T>
void ReflectDefault(TypeBuilder<T>& builder)
{
    if constexpr (HasMemberReflect<T>)
        T::Reflect(builder);
    else if constexpr (HasFreeReflect<T>)
        Reflect(builder);
}
template <class E>
void ReflectEnumDefault(EnumBuilder<E>& builder)
{
    if constexpr (HasEnumReflect<E>)
        Reflect(builder);
}

template <class X>
void RegisterIfReflectable()
{
    if constexpr (std::is_enum_v<X>)
    {
        if constexpr (HasEnumReflect<X>)
            TypeRegistry::RegisterEnum<X>();
    }
    else if constexpr (IsVector<X>::value)
        RegisterIfReflectable<typename IsVector<X>::Element>();
    else if constexpr (IsRef<X>::value)
        RegisterIfReflectable<typename IsRef<X>::Target>();
    else if constexpr (IsSharedPtr<X>::value)
        RegisterIfReflectable<typename IsSharedPtr<X>::Target>();
    else if constexpr (std::is_class_v<X>)
    {
        if constexpr (HasMemberReflect<X> || HasFreeReflect<X>)
            TypeRegistry::Register<X>();
    }
}
}  // namespace detail

template <class T>
void TypeRegistry::Prepare(TypeInfo& info)
{
    info.fullName_ = DemangledName(typeid(T));
    info.name_ = ShortNameOf(info.fullName_);
    info.isComponent_ = std::is_base_of_v<Component, T>;
    info.isDataAsset_ = std::is_base_of_v<DataAsset, T>;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    {
        info.factory_ = []() -> void*
        {
            return new T();
        };
        info.destroy_ = [](void* p)
        {
            delete static_cast<T*>(p);
        };
    }
    if constexpr (std::is_base_of_v<Object, T>)
        info.fromObject_ = [](Object* o) -> void*
        {
            return dynamic_cast<T*>(o);
        };
    if constexpr (std::is_base_of_v<Asset, T>)
        info.fromAsset_ = [](Asset* a) -> void*
        {
            return dynamic_cast<T*>(a);
        };
}

template <class T, class F>
const TypeInfo& TypeRegistry::Register(F&& reflect)
{
    if (const TypeInfo* existing = Find(typeid(T)))
        return *existing;
    TypeInfo& info = Add(typeid(T));  // listed before Reflect runs, so self-referencing records work
    Prepare<T>(info);
    TypeBuilder<T> builder(info);
    reflect(builder);
    Index(info);
    return info;
}

template <class T>
const TypeInfo& TypeRegistry::Register()
{
    return Register<T>([](TypeBuilder<T>& builder) { detail::ReflectDefault(builder); });
}

template <class E, class F>
const EnumInfo& TypeRegistry::RegisterEnum(F&& reflect)
{
    static_assert(std::is_enum_v<E>);
    if (const EnumInfo* existing = FindEnum(typeid(E)))
        return *existing;
    EnumInfo& info = AddEnum(typeid(E));
    info.SetFullName(DemangledName(typeid(E)));
    EnumBuilder<E> builder(info);
    reflect(builder);
    IndexEnum(info);
    return info;
}

template <class E>
const EnumInfo& TypeRegistry::RegisterEnum()
{
    return RegisterEnum<E>([](EnumBuilder<E>& builder) { detail::ReflectEnumDefault(builder); });
}

}  // namespace engine
