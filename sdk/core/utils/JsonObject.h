// JsonObject: a string-keyed dictionary that keeps insertion order; JSON objects and event properties.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvel
{

class JsonValue;

class JsonObject
{
public:
    using Entry = std::pair<std::string, JsonValue>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    JsonObject();
    JsonObject(std::initializer_list<Entry> entries);  // a repeated key keeps its last value
    JsonObject(const JsonObject& other);
    JsonObject(JsonObject&& other) noexcept;
    JsonObject& operator=(const JsonObject& other);
    JsonObject& operator=(JsonObject&& other) noexcept;
    ~JsonObject();

    std::size_t Count() const;
    bool Empty() const;
    bool Contains(std::string_view key) const;
    JsonValue* Find(std::string_view key);  // nullptr when absent
    const JsonValue* Find(std::string_view key) const;

    // Replaces the value in place (the key keeps its position) or appends the pair.
    JsonValue& Set(std::string_view key, JsonValue value);
    JsonValue& Set(const char* key, JsonValue value);
    JsonValue& Set(std::string&& key, JsonValue value);  // takes the key's memory
    // The value under key, appended as null when absent.
    JsonValue& operator[](std::string_view key);
    bool Remove(std::string_view key);  // later entries keep their order
    void Clear();
    void Reserve(std::size_t count);

    // Defined in JsonValue.h, where an entry's type is complete.
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

    bool operator==(const JsonObject& other) const;  // same pairs in the same order

private:
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
    static constexpr std::size_t kIndexFrom = 12;  // below this many entries a linear scan is faster
    std::size_t IndexOf(std::string_view key) const;
    void IndexEntry(std::size_t index);
    void RebuildIndex();

    std::vector<Entry> entries_;
    std::vector<std::uint32_t>
        slots_;  // open-addressing table of entry index + 1 (0 = empty); empty when small
};

}  // namespace tarvel

#include "sdk/core/utils/JsonValue.h"
