// Ref<T>: a small handle to an engine object that reads as empty once the object is destroyed.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine
{

class Object;

// Index plus generation in the global object table; a stale generation detects a destroyed target.
struct ObjectId
{
    uint32_t index = 0;       // 0 is never a live slot
    uint32_t generation = 0;  // bumped when the slot is reused
    bool operator==(const ObjectId&) const = default;
};

namespace detail
{
// Returns the live object for an id, or nullptr once it was destroyed: from the moment Destroy returns
// (the dying object's own OnDisable and OnDestroy still see it), well before its memory goes.
Object* LookupObject(ObjectId id);
ObjectId IdOf(const Object* object);
}  // namespace detail

template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? detail::IdOf(object) : ObjectId{}), object_(object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : id_(other.Id()), object_(other.Get())
    {
    }

    // A live id is still the object it was taken from (a reused slot has a new generation), so the
    // pointer kept beside it is that object's and needs no cast, nor T's definition.
    T* Get() const { return detail::LookupObject(id_) ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset()
    {
        id_ = {};
        object_ = nullptr;
    }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    ObjectId id_{};
    T* object_ = nullptr;
};

}  // namespace engine
