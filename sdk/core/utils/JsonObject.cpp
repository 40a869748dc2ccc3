/*
 * Keeps the entries in insertion order in a vector and, for larger objects, a hash table of their
 * positions beside it. Below kIndexFrom entries a lookup scans the vector; from then on IndexOf
 * probes the table. The setters look a key up before appending, which keeps keys unique. Every
 * append must be followed by IndexEntry and every removal by RebuildIndex, or the table no longer
 * matches the vector. Returned pointers and references lead into the vector, so a later insertion
 * or removal can invalidate them.
 */
#include "sdk/core/utils/JsonObject.h"

#include <functional>

namespace tarvel
{

JsonObject::JsonObject() = default;
// A member-wise copy keeps the table valid because slots hold positions, not pointers.
JsonObject::JsonObject(const JsonObject& other) = default;
JsonObject::JsonObject(JsonObject&& other) noexcept = default;
JsonObject& JsonObject::operator=(const JsonObject& other) = default;
JsonObject& JsonObject::operator=(JsonObject&& other) noexcept = default;
JsonObject::~JsonObject() = default;

JsonObject::JsonObject(std::initializer_list<Entry> entries)
{
    Reserve(entries.size());
    // A key repeated in the list keeps its first position and takes its last value.
    for (const Entry& entry : entries)
        Set(entry.first, entry.second);
}

std::size_t JsonObject::IndexOf(std::string_view key) const
{
    if (slots_.empty())
    {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == key)
                return i;
        return kNotFound;
    }
    // The table size is a power of two, so the mask replaces a modulo and wraps the probe back to
    // slot 0.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>{}(key)&mask;; slot = (slot + 1) & mask)
    {
        const std::uint32_t stored = slots_[slot];
        // Slots store the position plus one, leaving 0 for empty. An empty slot ends the search,
        // and the half-full limit guarantees that there is one.
        if (stored == 0)
            return kNotFound;
        if (entries_[stored - 1].first == key)
            return stored - 1;
    }
}

void JsonObject::IndexEntry(std::size_t index)
{
    if (slots_.empty())
    {
        // The new entry is already in the vector, so the rebuild indexes it along with the rest.
        if (entries_.size() >= kIndexFrom)
            RebuildIndex();
        return;
    }
    // Keep the table at most half full so probes stay short.
    if (entries_.size() * 2 > slots_.size())
    {
        RebuildIndex();
        return;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}(entries_[index].first) & mask;
    while (slots_[slot] != 0)
        slot = (slot + 1) & mask;
    slots_[slot] = static_cast<std::uint32_t>(index + 1);
}

void JsonObject::RebuildIndex()
{
    slots_.clear();
    if (entries_.size() < kIndexFrom)
        return;
    std::size_t capacity = 32;
    // Starts at most a quarter full, leaving room to grow: 20 entries need 80 slots, so the
    // capacity doubles from 32 to 64 to 128.
    while (capacity < entries_.size() * 4)
        capacity *= 2;
    slots_.assign(capacity, 0);
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i)
    {
        std::size_t slot = std::hash<std::string_view>{}(entries_[i].first) & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

bool JsonObject::Contains(std::string_view key) const
{
    return IndexOf(key) != kNotFound;
}

JsonValue* JsonObject::Find(std::string_view key)
{
    const std::size_t index = IndexOf(key);
    return index == kNotFound ? nullptr : &entries_[index].second;
}

const JsonValue* JsonObject::Find(std::string_view key) const
{
    const std::size_t index = IndexOf(key);
    return index == kNotFound ? nullptr : &entries_[index].second;
}

JsonValue& JsonObject::Set(std::string_view key, JsonValue value)
{
    const std::size_t index = IndexOf(key);
    // An existing key keeps its place in the order; only its value changes.
    if (index != kNotFound)
        return entries_[index].second = std::move(value);
    entries_.emplace_back(std::string(key), std::move(value));
    IndexEntry(entries_.size() - 1);
    return entries_.back().second;
}

JsonValue& JsonObject::Set(const char* key, JsonValue value)
{
    // The explicit view picks the overload; a bare const char* would convert equally well to
    // string_view and std::string.
    return Set(std::string_view(key), std::move(value));
}

JsonValue& JsonObject::Set(std::string&& key, JsonValue value)
{
    const std::size_t index = IndexOf(key);
    if (index != kNotFound)
        return entries_[index].second = std::move(value);
    // Moves the caller's string instead of copying it; when the key already exists, the string is
    // left untouched.
    entries_.emplace_back(std::move(key), std::move(value));
    IndexEntry(entries_.size() - 1);
    return entries_.back().second;
}

JsonValue& JsonObject::operator[](std::string_view key)
{
    const std::size_t index = IndexOf(key);
    if (index != kNotFound)
        return entries_[index].second;
    // Reading a missing key through this operator inserts it with a default value; use Find to
    // look without adding.
    entries_.emplace_back(std::string(key), JsonValue());
    IndexEntry(entries_.size() - 1);
    return entries_.back().second;
}

bool JsonObject::Remove(std::string_view key)
{
    const std::size_t index = IndexOf(key);
    if (index == kNotFound)
        return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    // The erase shifts each later entry down by one, so their stored positions are stale. This
    // makes removal linear, but keeps the order.
    RebuildIndex();
    return true;
}

void JsonObject::Clear()
{
    entries_.clear();
    // Must be emptied too, since leftover slots would point past the end of the vector.
    slots_.clear();
}

void JsonObject::Reserve(std::size_t count)
{
    // Makes room for entries only; the table is still sized by RebuildIndex.
    entries_.reserve(count);
}

bool JsonObject::operator==(const JsonObject& other) const
{
    // Order matters: the same pairs inserted in a different order compare unequal. The table takes
    // no part.
    return entries_ == other.entries_;
}

}  // namespace tarvel
