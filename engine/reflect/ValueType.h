// ValueType: what the loader, the saver and the copier need to know about one C++ value type, type-erased.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/FieldKind.h"

namespace engine
{

class Asset;
class Object;
class EnumInfo;
class TypeInfo;
struct WiredCall;

// Built once per C++ type by ValueTypeOf<T>(); only the members that belong to its kind are set.
class ValueType
{
public:
    FieldKind kind = FieldKind::Bool;
    std::type_index cppType = typeid(void);

    void* (*construct)() = nullptr;  // a default value on the heap (temporaries of property fields)
    void (*destroy)(void*) = nullptr;
    void (*copy)(void* destination, const void* source) = nullptr;

    // Enum: the value as a 64-bit integer.
    int64_t (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int64_t) = nullptr;

    // List: the element type and the vector's size, resize and element address.
    const ValueType* element = nullptr;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;

    // Enum, Record, ComponentRef, AssetRef: the registered type behind the value.
    std::type_index target = typeid(void);

    // ObjectRef, ComponentRef.
    ObjectId (*getId)(const void*) = nullptr;
    Object* (*getObject)(const void*) = nullptr;  // the live target or nullptr
    bool (*setObject)(void*, Object*) = nullptr;  // false when the object is of another type
    // AssetRef.
    std::shared_ptr<Asset> (*getAsset)(const void*) = nullptr;
    bool (*setAsset)(void*, const std::shared_ptr<Asset>&) = nullptr;  // false for another type
    // Event: the wired calls and the types the event carries.
    std::vector<WiredCall>* (*wired)(void*) = nullptr;
    std::vector<std::type_index> eventArguments;

    // False when no value of this type can hold a reference to an object (lets the copier skip it).
    bool mayReference = false;
    // Bool, numbers, strings, enums, object and asset references: written as one JSON scalar.
    bool IsScalar() const;

    // "float", "engine::Vector3", "list<int32>", "game::GameState", "ref<engine::Transform>", ...
    std::string Name() const;
    const EnumInfo* Enum() const;    // the registered enum, or nullptr
    const TypeInfo* Target() const;  // the registered record, component or asset type, or nullptr
};

}  // namespace engine
