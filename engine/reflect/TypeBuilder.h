// TypeBuilder<T>: what a type's Reflect function declares: name, bases, fields, methods, commands,
// requirements.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/reflect/ArgumentConverter.h"
#include "engine/reflect/CallableTraits.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/FieldBuilder.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueTypeOf.h"

namespace engine
{

namespace detail
{
template <class X>
void RegisterIfReflectable();
}

// Example:
//     static void Reflect(TypeBuilder<RoadMeshBuilder>& t)
//     {
//         t.Name("levels::RoadMeshBuilder").Base<Component>().Requires<MeshFilter>();
//         t.Field("width", &RoadMeshBuilder::width).Range(1, 50).Tooltip("road width (m)");
//         t.Command("Generate Mesh", &RoadMeshBuilder::GenerateMesh);
//     }
// Fields are stored and listed in the order declared; their defaults are those of a new instance.
template <class T>
class TypeBuilder
{
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // The full name with its namespace ("tarvel::Settings"); the default is the C++ name.
    TypeBuilder& Name(std::string fullName)
    {
        info_.fullName_ = std::move(fullName);
        info_.name_ = TypeRegistry::ShortNameOf(info_.fullName_);
        return *this;
    }

    template <class B>
    TypeBuilder& Base()
    {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: B must be a base of T");
        info_.bases_.push_back({typeid(B),
                                [](void* p) -> void*
                                {
                                    return static_cast<B*>(static_cast<T*>(p));
                                }});
        detail::RegisterIfReflectable<B>();
        return *this;
    }

    template <class V, class C>
    FieldBuilder Field(std::string name, V C::*member)
    {
        static_assert(!std::is_function_v<V>,
                      "Field takes a data member; use Method or Command for functions");
        static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to T or a base of T");
        FieldInfo& field = AddField<V>(std::move(name));
        field.SetAccess([member](void* self) -> void* { return &(static_cast<T*>(self)->*member); });
        return FieldBuilder(field);
    }

    // A static field of the class (listed for remote-data binding; never stored in files).
    template <class V>
    FieldBuilder StaticField(std::string name, V* variable)
    {
        FieldInfo& field = AddField<V>(std::move(name));
        field.SetStatic(true);
        field.SetAccess([variable](void*) -> void* { return variable; });
        return FieldBuilder(field);
    }

    // A value behind a getter and a setter (member functions or callables taking T).
    template <class G, class S>
    FieldBuilder Property(std::string name, G getter, S setter)
    {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        FieldInfo& field = AddField<V>(std::move(name));
        field.SetPropertyAccess(
            [getter](const void* self, void* out)
            { *static_cast<V*>(out) = std::invoke(getter, *static_cast<const T*>(self)); },
            [setter](void* self, const void* in)
            { std::invoke(setter, *static_cast<T*>(self), *static_cast<const V*>(in)); });
        return FieldBuilder(field);
    }

    // A method scene-wired events may call: a member function (or a callable taking T&) with no argument
    // or one (int, float, bool, string, object or component pointer, or the type the event carries).
    // Register overloads under the same name; the wired call's argument kind picks one.
    template <class F>
    TypeBuilder& Method(std::string name, F method)
    {
        static_assert(std::is_base_of_v<Object, T>,
                      "only objects and components offer scene-callable methods");
        using Traits = detail::CallableTraits<F>;
        static_assert(std::is_base_of_v<typename Traits::Self, T> || std::is_same_v<typename Traits::Self, T>,
                      "Method: the function must belong to T or a base of T");
        using Args = typename Traits::Args;
        constexpr size_t arity = std::tuple_size_v<Args>;
        static_assert(arity <= 1, "a scene-callable method takes no argument or one");
        if constexpr (arity == 0)
        {
            info_.methods_.emplace_back(
                std::move(name), ArgumentKind::None, typeid(void),
                [method](Object& target, const std::any*)
                {
                    T* self = dynamic_cast<T*>(&target);
                    if (!self)
                        return false;
                    std::invoke(method, *self);
                    return true;
                },
                nullptr, nullptr);
        }
        else
        {
            using P = std::tuple_element_t<0, Args>;
            using V = std::remove_cvref_t<P>;
            static_assert(!std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>,
                          "a scene-callable method takes its argument by value or const reference");
            using Converter = ArgumentConverter<V>;
            info_.methods_.emplace_back(
                std::move(name), Converter::Kind(), typeid(V),
                [method](Object& target, const std::any* argument)
                {
                    T* self = dynamic_cast<T*>(&target);
                    V value{};
                    if (!self || !argument || !Converter::Convert(*argument, value))
                        return false;
                    std::invoke(method, *self, value);
                    return true;
                },
                &Converter::Accepts, AcceptsObject<V>());
        }
        return *this;
    }

    // An editor command ("Generate Mesh", "Validate"): a member function (or a callable taking T&) without
    // arguments, offered by objects, components and data assets; on objects and components also with one
    // pointer to a scene object or a component, which tools name by the object's path.
    template <class F>
    TypeBuilder& Command(std::string name, F command)
    {
        static_assert(std::is_base_of_v<Object, T> || std::is_base_of_v<DataAsset, T>,
                      "only objects, components and data assets offer editor commands");
        if constexpr (!std::is_base_of_v<Object, T>)
        {
            static_assert(std::is_invocable_v<F, T&>, "Command: a data asset's command takes no arguments");
            info_.commands_.emplace_back(std::move(name), CommandInfo::AssetRunner(
                                                              [command](Asset& target)
                                                              {
                                                                  T* self = dynamic_cast<T*>(&target);
                                                                  if (!self)
                                                                      return false;
                                                                  std::invoke(command, *self);
                                                                  return true;
                                                              }));
        }
        else if constexpr (std::is_invocable_v<F, T&>)
        {
            info_.commands_.emplace_back(std::move(name), CommandInfo::Runner(
                                                              [command](Object& target, Object* argument)
                                                              {
                                                                  T* self = dynamic_cast<T*>(&target);
                                                                  if (!self || argument)
                                                                      return false;
                                                                  std::invoke(command, *self);
                                                                  return true;
                                                              }));
        }
        else
        {
            using Args = typename detail::CallableTraits<F>::Args;
            static_assert(std::tuple_size_v<Args> == 1,
                          "Command: a function of T without arguments or with one object argument");
            using P = std::tuple_element_t<0, Args>;
            static_assert(std::is_pointer_v<P>,
                          "Command: the argument is a pointer to an object or component");
            using C = std::remove_cv_t<std::remove_pointer_t<P>>;
            static_assert(std::is_same_v<C, GameObject> || std::is_base_of_v<Component, C>,
                          "Command: the argument is a pointer to a scene object or a component");
            detail::RegisterIfReflectable<C>();
            info_.commands_.emplace_back(std::move(name),
                                         CommandInfo::Runner(
                                             [command](Object& target, Object* argument)
                                             {
                                                 T* self = dynamic_cast<T*>(&target);
                                                 C* typed = dynamic_cast<C*>(argument);
                                                 if (!self || (argument && !typed))
                                                     return false;
                                                 std::invoke(command, *self, typed);
                                                 return true;
                                             }),
                                         typeid(C),
                                         [](GameObject& object) -> Object*
                                         {
                                             if constexpr (std::is_same_v<C, GameObject>)
                                                 return &object;
                                             else
                                                 return object.GetComponent<C>();
                                         });
        }
        return *this;
    }

    // A component added along with T when a tool adds T (and not already there).
    template <class C>
    TypeBuilder& Requires()
    {
        static_assert(std::is_base_of_v<Component, C>, "Requires: a component type");
        info_.required_.push_back(typeid(C));
        detail::RegisterIfReflectable<C>();
        return *this;
    }

    TypeBuilder& Attribute(std::string name, std::any value)
    {
        info_.attributes_[std::move(name)] = std::move(value);
        return *this;
    }

    // Files and tools may not create this type on their own (the transform comes with its object).
    TypeBuilder& NoFactory()
    {
        info_.factory_ = nullptr;
        return *this;
    }

private:
    template <class V>
    static MethodInfo::ObjectAcceptor AcceptsObject()
    {
        if constexpr (ArgumentConverter<V>::Kind() == ArgumentKind::Object)
            return [](Object* o)
            {
                return dynamic_cast<V>(o) != nullptr;
            };
        else
            return nullptr;
    }

    template <class V>
    FieldInfo& AddField(std::string name)
    {
        static_assert(!std::is_same_v<V, std::vector<bool>>,
                      "use std::vector<char> or a record for bool lists");
        info_.fields_.push_back(std::make_unique<FieldInfo>(std::move(name), ValueTypeOf<V>()));
        detail::RegisterIfReflectable<V>();
        return *info_.fields_.back();
    }

    TypeInfo& info_;
};

}  // namespace engine
