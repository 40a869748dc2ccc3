// FlatJson: a JSON text read into one flat array of nodes, for readers that walk a content file once:
// numbers are parsed in place, strings are viewed in the text (decoded apart only when they hold escapes),
// and nothing is allocated per value. Its values answer the questions the readers ask of a document.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine
{

class FlatJson
{
public:
    enum class Kind : std::uint8_t
    {
        Null,
        Bool,
        Integer,   // signed: written with a minus
        Unsigned,  // integers without a minus
        Float,
        String,
        Array,
        Object,
    };

    // Twelve bytes: the payload is kept in two halves so that the nodes of a level's meshes pack without
    // padding.
    struct Node
    {
        std::uint32_t payload[2];  // a bool, number or text address; for a container its count and end
        std::uint32_t meta;        // the kind in the low four bits; above, a string's length, or 1 for an
                                   // array whose items are all single nodes

        Kind kind() const { return static_cast<Kind>(meta & 0xF); }
        std::uint32_t length() const { return meta >> 4; }
        void Set(Kind kind, std::uint32_t length) { meta = static_cast<std::uint32_t>(kind) | (length << 4); }
        template <class T>
        T Get() const
        {
            T value;
            std::memcpy(&value, payload, sizeof value);
            return value;
        }
        template <class T>
        void Put(T value)
        {
            static_assert(sizeof value <= sizeof payload);
            std::memcpy(payload, &value, sizeof value);
        }
        std::uint32_t count() const { return payload[0]; }  // items, or members (a key node and a value each)
        std::uint32_t end() const { return payload[1]; }    // the index past the value's last node
    };
    static constexpr std::uint32_t kMaxLength = (1u << 28) - 1;

    class Value;
    class Items;

    // nullopt for text that is not plain valid JSON, that repeats a member name, that nests deeper than 500
    // or that is too big for the node indices: the general reader decides over those. `text` must
    // outlive the result.
    static std::optional<FlatJson> TryParse(std::string_view text);

    Value Root() const;
    // The value as a document of the general library (for records kept as authored).
    static nlohmann::ordered_json ToJson(const Value& value);

private:
    friend class FlatJsonBuilder;
    std::unique_ptr<Node[]> nodes_;    // filled by the reader up to its count; the rest of the block unused
    std::deque<std::string> decoded_;  // strings with escapes; a deque keeps their addresses
};

class FlatJson::Value
{
public:
    Value() = default;

    Kind kind() const { return node_->kind(); }
    bool is_null() const { return node_->kind() == Kind::Null; }
    bool is_boolean() const { return node_->kind() == Kind::Bool; }
    bool is_string() const { return node_->kind() == Kind::String; }
    bool is_array() const { return node_->kind() == Kind::Array; }
    bool is_object() const { return node_->kind() == Kind::Object; }
    bool is_structured() const { return is_array() || is_object(); }
    bool is_number_unsigned() const { return node_->kind() == Kind::Unsigned; }
    bool is_number_integer() const
    {
        return node_->kind() == Kind::Integer || node_->kind() == Kind::Unsigned;
    }
    bool is_number_float() const { return node_->kind() == Kind::Float; }
    bool is_number() const { return is_number_integer() || is_number_float(); }

    // Items or members of a container, 0 for null, 1 for anything else (as the library counts).
    size_t size() const
    {
        if (is_structured())
            return node_->count();
        return is_null() ? 0 : 1;
    }
    bool empty() const { return size() == 0; }

    bool Bool() const { return node_->Get<bool>(); }
    std::string_view Text() const { return {node_->Get<const char*>(), node_->length()}; }
    // A number as T, converted as the library converts.
    template <class T>
    T Number() const
    {
        switch (node_->kind())
        {
            case Kind::Integer:
                return static_cast<T>(node_->Get<std::int64_t>());
            case Kind::Unsigned:
                return static_cast<T>(node_->Get<std::uint64_t>());
            case Kind::Float:
                return static_cast<T>(node_->Get<double>());
            case Kind::Bool:
                return static_cast<T>(node_->Get<bool>());
            default:
                return T{};
        }
    }

    // The member's value, or a null value without it.
    Value operator[](std::string_view key) const;
    bool contains(std::string_view key) const { return Find(key).has_value(); }
    // The member's value, if there is one.
    std::optional<Value> Find(std::string_view key) const;
    // The item at `index` of an array (direct when every item is a single node).
    Value operator[](size_t index) const;
    // The items of an array whose items are all single nodes (lists of numbers), one after another; nullptr
    // for anything else.
    const Node* Scalars() const { return is_array() && node_->length() == 1 ? node_ + 1 : nullptr; }

    class Iterator;
    Iterator begin() const;
    Iterator end() const;
    Items items() const;

private:
    friend class FlatJson;
    Value(const Node* base, const Node* node) : base_(base), node_(node) {}
    // The node after this value and everything inside it.
    const Node* Next() const { return is_structured() ? base_ + node_->end() : node_ + 1; }

    static const Node kNull;
    const Node* base_ = nullptr;
    const Node* node_ = &kNull;
};

// The items of an array.
class FlatJson::Value::Iterator
{
public:
    Value operator*() const { return current_; }
    Iterator& operator++()
    {
        current_.node_ = current_.Next();
        return *this;
    }
    bool operator!=(const Iterator& other) const { return current_.node_ != other.current_.node_; }

private:
    friend class Value;
    explicit Iterator(Value current) : current_(current) {}
    Value current_;
};

// The members of an object as (name, value) pairs, in file order.
class FlatJson::Items
{
public:
    class Iterator
    {
    public:
        std::pair<std::string_view, Value> operator*() const
        {
            const Value value(key_.base_, key_.node_ + 1);
            return {key_.Text(), value};
        }
        Iterator& operator++()
        {
            key_.node_ = Value(key_.base_, key_.node_ + 1).Next();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return key_.node_ != other.key_.node_; }

    private:
        friend class Value;
        explicit Iterator(Value key) : key_(key) {}
        Value key_;
    };

    Iterator begin() const { return begin_; }
    Iterator end() const { return end_; }

private:
    friend class Value;
    Items(Iterator begin, Iterator end) : begin_(begin), end_(end) {}
    Iterator begin_;
    Iterator end_;
};

inline FlatJson::Value FlatJson::Root() const
{
    return {nodes_.get(), nodes_.get()};
}

inline FlatJson::Value::Iterator FlatJson::Value::begin() const
{
    return Iterator(is_array() ? Value(base_, node_ + 1) : *this);
}

inline FlatJson::Value::Iterator FlatJson::Value::end() const
{
    return Iterator(is_array() ? Value(base_, Next()) : *this);
}

inline FlatJson::Items FlatJson::Value::items() const
{
    if (!is_object())
        return {Items::Iterator(*this), Items::Iterator(*this)};
    return {Items::Iterator(Value(base_, node_ + 1)), Items::Iterator(Value(base_, Next()))};
}

}  // namespace engine
