// TypeInfo: one registered type: names, bases, factory, fields, scene-callable methods and editor commands.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/CommandInfo.h"
#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/FieldView.h"
#include "engine/reflect/MethodInfo.h"

namespace engine
{

class Asset;
class Object;

class TypeInfo
{
public:
    using Upcast = void* (*)(void*);
    struct Base
    {
        std::type_index type;
        Upcast upcast;  // from a pointer to this type to a pointer to the base
    };

    explicit TypeInfo(std::type_index type) : type_(type) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& Name() const { return name_; }          // "Settings"
    const std::string& FullName() const { return fullName_; }  // "tarvel::Settings"
    std::type_index CppType() const { return type_; }

    bool IsComponent() const { return isComponent_; }
    bool IsDataAsset() const { return isDataAsset_; }

    // Direct bases in declaration order; "assignable" follows them transitively, without an instance.
    const std::vector<Base>& DirectBases() const { return bases_; }
    std::vector<const TypeInfo*> DirectBaseTypes() const;  // the registered ones
    bool IsAssignableTo(std::type_index type) const;
    bool IsAssignableTo(const TypeInfo& type) const { return IsAssignableTo(type.type_); }
    template <class B>
    bool IsAssignableTo() const
    {
        return IsAssignableTo(typeid(B));
    }
    // A pointer to this type as a pointer to a base (nullptr when `base` is none of its bases).
    void* UpcastTo(void* self, std::type_index base) const;

    // The parameterless factory; abstract types and those registered without one have none.
    bool CanCreate() const { return factory_ != nullptr; }
    template <class B>
    std::unique_ptr<B> Create() const
    {
        return std::unique_ptr<B>(static_cast<B*>(CreateAs(typeid(B))));
    }
    template <class B>
    std::shared_ptr<B> CreateShared() const
    {
        return std::shared_ptr<B>(Create<B>());
    }

    // From a live object or asset of this type (or a subclass) to a pointer to this type; nullptr otherwise.
    void* FromObject(Object* object) const { return fromObject_ ? fromObject_(object) : nullptr; }
    void* FromAsset(Asset* asset) const { return fromAsset_ ? fromAsset_(asset) : nullptr; }

    // Fields declared by this type, in declaration order.
    const std::vector<std::unique_ptr<FieldInfo>>& OwnFields() const { return fields_; }
    // Every field, the bases' first (depth first, in base order), static ones included.
    const std::vector<FieldView>& Fields() const;
    const FieldView* FindField(std::string_view name) const;
    // Whether no two of Fields() share a name (then a name's field is the only one so named).
    bool FieldNamesUnique() const;

    // Scene-callable methods by name, this type's before its bases'; several when overloaded.
    std::vector<const MethodInfo*> FindMethods(std::string_view name) const;
    const std::vector<MethodInfo>& OwnMethods() const { return methods_; }
    // Editor commands, the bases' first.
    std::vector<const CommandInfo*> Commands() const;
    const CommandInfo* FindCommand(std::string_view name) const;
    // Component types added along with this one (the bases' too).
    std::vector<std::type_index> RequiredComponents() const;

    // Free-form facts a library attaches to a type (a remote-data class's flags); not inherited.
    const std::any* Attribute(std::string_view name) const;
    template <class A>
    const A* Attribute(std::string_view name) const
    {
        const std::any* value = Attribute(name);
        return value ? std::any_cast<A>(value) : nullptr;
    }

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    void* CreateAs(std::type_index base) const;
    void BuildFieldCache() const;
    void CollectFields(std::vector<Upcast>& chain, std::vector<FieldView>& out, int depth) const;

    std::type_index type_;
    std::string name_;
    std::string fullName_;
    bool isComponent_ = false;
    bool isDataAsset_ = false;
    std::vector<Base> bases_;
    void* (*factory_)() = nullptr;
    void (*destroy_)(void*) = nullptr;
    void* (*fromObject_)(Object*) = nullptr;
    void* (*fromAsset_)(Asset*) = nullptr;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<CommandInfo> commands_;
    std::vector<std::type_index> required_;
    std::map<std::string, std::any, std::less<>> attributes_;

    mutable uint64_t cacheGeneration_ = 0;
    mutable std::vector<FieldView> allFields_;
    mutable std::map<std::string, size_t, std::less<>> fieldIndex_;
};

}  // namespace engine
