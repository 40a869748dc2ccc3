// JsonValue: one boxed value of the SDK's JSON (null, bool, int, long, float, double, text, list,
// dictionary).
#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

using JsonArray = std::vector<JsonValue>;

// A value type over a variant: it owns its text, list or dictionary, and copying it copies the
// whole tree below. The constructors are implicit, so plain C++ values can be passed wherever a
// JsonValue is expected.
class JsonValue
{
public:
    // The order must match the alternatives of Storage, because GetType casts the variant's index
    // straight to this enum. Adding or moving an entry in one place requires the same change in
    // the other.
    enum class Type
    {
        Null,
        Bool,
        Int,     // 32-bit signed
        Long,    // 64-bit signed
        Float,   // 32-bit
        Double,  // 64-bit
        String,
        Array,
        Object,
    };

    JsonValue() noexcept = default;
    JsonValue(std::nullptr_t) noexcept {}
    JsonValue(bool value) : value_(value) {}
    // Integers up to 32 bits (signed, or unsigned below 32 bits) are Int; wider ones are Long.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) JsonValue(T value)
    {
        // An unsigned 32-bit value becomes Long because 4294967295 would not fit an Int, while an
        // unsigned 16-bit value always fits.
        if constexpr (std::is_signed_v<T> ? sizeof(T) <= 4 : sizeof(T) < 4)
            value_ = static_cast<std::int32_t>(value);
        else
            value_ = static_cast<std::int64_t>(value);
    }
    // Excluded from the integer template, so 'a' is stored as "a" and not as 97.
    JsonValue(char value) : value_(std::string(1, value)) {}  // a single character is a one-character text
    JsonValue(float value) : value_(value) {}
    JsonValue(double value) : value_(value) {}
    // A null pointer becomes an empty String, not Null. Without this overload a pointer would
    // convert to bool.
    JsonValue(const char* value) : value_(std::string(value ? value : "")) {}
    JsonValue(std::string_view value) : value_(std::string(value)) {}
    JsonValue(const std::string& value) : value_(value) {}
    JsonValue(std::string&& value) noexcept : value_(std::move(value)) {}
    // Taken by value, so a caller who moves a list in pays for no copy of its elements.
    JsonValue(JsonArray value) : value_(std::move(value)) {}
    JsonValue(JsonObject value) : value_(std::move(value)) {}

    Type GetType() const { return static_cast<Type>(value_.index()); }
    bool IsNull() const { return GetType() == Type::Null; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsInt() const { return GetType() == Type::Int; }
    bool IsLong() const { return GetType() == Type::Long; }
    bool IsFloat() const { return GetType() == Type::Float; }
    bool IsDouble() const { return GetType() == Type::Double; }
    bool IsNumber() const;  // Int, Long, Float or Double
    bool IsString() const { return GetType() == Type::String; }
    bool IsArray() const { return GetType() == Type::Array; }
    bool IsObject() const { return GetType() == Type::Object; }

    // Typed access; std::logic_error when the value holds another type.
    bool AsBool() const { return Get<bool>(Type::Bool); }
    std::int32_t AsInt() const { return Get<std::int32_t>(Type::Int); }
    std::int64_t AsLong() const { return Get<std::int64_t>(Type::Long); }
    float AsFloat() const { return Get<float>(Type::Float); }
    double AsDouble() const { return Get<double>(Type::Double); }
    const std::string& AsString() const { return Get<std::string>(Type::String); }
    const JsonArray& AsArray() const { return Get<JsonArray>(Type::Array); }
    // Get exists in a const form alone. Casting the const away is sound here because this overload
    // is called on a non-const value.
    JsonArray& AsArray() { return const_cast<JsonArray&>(Get<JsonArray>(Type::Array)); }
    const JsonObject& AsObject() const { return Get<JsonObject>(Type::Object); }
    JsonObject& AsObject() { return const_cast<JsonObject&>(Get<JsonObject>(Type::Object)); }

    // Pointer access; nullptr when the value holds another type.
    const std::string* TryString() const { return std::get_if<std::string>(&value_); }
    const JsonArray* TryArray() const { return std::get_if<JsonArray>(&value_); }
    JsonArray* TryArray() { return std::get_if<JsonArray>(&value_); }
    const JsonObject* TryObject() const { return std::get_if<JsonObject>(&value_); }
    JsonObject* TryObject() { return std::get_if<JsonObject>(&value_); }

    // Any numeric type converted; std::logic_error for a non-number.
    double ToDouble() const;
    std::int64_t ToInt64() const;  // floats truncated toward zero

    // The type counts as well as the content: Int 1 differs from Long 1 and from Float 1. Nested
    // lists and dictionaries are compared in order.
    bool operator==(const JsonValue& other) const { return value_ == other.value_; }

    static std::string_view TypeName(Type type);  // "null", "bool", "int", ...

private:
    // T and wanted must name the same alternative, as wanted serves just the error message. The
    // reference points into this value and ends when it is destroyed or given another type.
    template <class T>
    const T& Get(Type wanted) const
    {
        if (const T* held = std::get_if<T>(&value_))
            return *held;
        ThrowWrongType(wanted);
    }
    [[noreturn]] void ThrowWrongType(Type wanted) const;

    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                 JsonArray, JsonObject>;
    // Starts as monostate, which is index 0 and therefore Type::Null.
    Storage value_;
};

// This and the functions below touch entries_, whose element type is complete only once JsonValue
// is defined. They are inline because the header is included by several source files.
inline std::size_t JsonObject::Count() const
{
    return entries_.size();
}
inline bool JsonObject::Empty() const
{
    return entries_.empty();
}
// Adding or removing entries may invalidate iterators, as with the underlying vector.
inline JsonObject::iterator JsonObject::begin()
{
    return entries_.begin();
}
inline JsonObject::iterator JsonObject::end()
{
    return entries_.end();
}
inline JsonObject::const_iterator JsonObject::begin() const
{
    return entries_.begin();
}
inline JsonObject::const_iterator JsonObject::end() const
{
    return entries_.end();
}

}  // namespace tarvel
