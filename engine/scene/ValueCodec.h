// ValueCodec: reads, writes, copies and remaps values of any registered type through their ValueType.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ComponentCopier.h"
#include "engine/scene/FlatJson.h"

namespace engine
{

class FieldInfo;
class FieldView;
class JsonWriter;
class ReadContext;
class TypeInfo;
class ValueType;
class WriteContext;

class ValueCodec
{
public:
    using Json = nlohmann::ordered_json;

    // Reads json into value; a mismatch is a located error and leaves the value (or the failing element)
    // as it was.
    static void Read(const ValueType& type, const Json& json, void* value, ReadContext& context);
    static void Read(const ValueType& type, const FlatJson::Value& json, void* value, ReadContext& context);
    static void Write(const ValueType& type, const void* value, JsonWriter& out, WriteContext& context);

    // The members of a "fields" object onto an instance of `type` (unknown names are located errors).
    static void ReadFields(const TypeInfo& type, const Json& fields, void* self, ReadContext& context);
    static void ReadFields(const TypeInfo& type, const FlatJson::Value& fields, void* self,
                           ReadContext& context);
    // Every stored (non-static) field as one object, in declaration order.
    static void WriteFields(const TypeInfo& type, const void* self, JsonWriter& out, WriteContext& context);
    static void ReadField(const FieldView& field, const Json& json, void* self, ReadContext& context);
    static void ReadField(const FieldView& field, const FlatJson::Value& json, void* self,
                          ReadContext& context);
    static void WriteField(const FieldView& field, const void* self, JsonWriter& out, WriteContext& context);
    // One field's value as text in the file layout (compared to find template overrides).
    static std::string FieldText(const FieldView& field, const void* self, WriteContext& context);

    // Stored fields from one instance of `type` to another.
    static void CopyFields(const TypeInfo& type, const void* source, void* destination);
    // References to originals in `map` are pointed at the copies.
    static void RemapFields(const TypeInfo& type, void* self, const ReferenceMap& map);
    static void Remap(const ValueType& type, void* value, const ReferenceMap& map);

    // Empties every asset reference of the instance (lists and records included), to break reference
    // cycles among assets that are being forgotten.
    static void ResetAssetReferences(const TypeInfo& type, void* self);

    // Numbers in shortest form, texts as they are, enums by name, the rest as in files.
    static std::string ToText(const ValueType& type, const void* value);
    // The field's value in the same form.
    static std::string FieldToText(const FieldInfo& field, const void* self);
};

}  // namespace engine
