// ComponentCast: dynamic_cast from a component to a type, with the answer remembered per dynamic type.
// Searches by type test every component of a tree, and the full cast walks the class hierarchy each
// time; a remembered answer is one table probe. Components use no virtual bases, so the offset from
// the component to the type is the same for every object of one dynamic type.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine
{

class Component;

namespace detail
{

// A direct-mapped table per target type and thread: a collision only costs a full cast.
struct CastEntry
{
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;  // from the component to the target, or kNotTarget
};
inline constexpr std::ptrdiff_t kNotTarget = PTRDIFF_MIN;
inline constexpr std::size_t kCastSlots = 64;

inline std::size_t CastSlot(const std::type_info* type)
{
    // type_info objects sit at least 16 bytes apart.
    return (reinterpret_cast<std::uintptr_t>(type) >> 4) & (kCastSlots - 1);
}

}  // namespace detail

template <class T, class C>
T* ComponentCast(C* component)
{
    static_assert(std::is_base_of_v<Component, std::remove_const_t<C>>);
    if constexpr (std::is_base_of_v<T, std::remove_const_t<C>>)
        return component;
    else
    {
        if (!component)
            return nullptr;
        thread_local std::array<detail::CastEntry, detail::kCastSlots> cache{};
        const std::type_info* type = &typeid(*component);
        detail::CastEntry& entry = cache[detail::CastSlot(type)];
        if (entry.type != type)
        {
            T* cast = dynamic_cast<T*>(component);
            entry.type = type;
            entry.offset =
                cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component)
                     : detail::kNotTarget;
            return cast;
        }
        if (entry.offset == detail::kNotTarget)
            return nullptr;
        using Byte = std::conditional_t<std::is_const_v<T>, const char, char>;
        return reinterpret_cast<T*>(reinterpret_cast<Byte*>(component) + entry.offset);
    }
}

}  // namespace engine
