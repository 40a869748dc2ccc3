// EnumBuilder<E>: declares an enum's names and values in its Reflect function.
#pragma once

#include <string>
#include <type_traits>

#include "engine/reflect/EnumInfo.h"

namespace engine
{

// Next to the enum, in its namespace:
//     inline void Reflect(EnumBuilder<GameState>& e)
//     {
//         e.Name("game::GameState").Value("Menu", GameState::Menu).Value("Slingshot", GameState::Slingshot);
//     }
template <class E>
class EnumBuilder
{
    static_assert(std::is_enum_v<E>);

public:
    explicit EnumBuilder(EnumInfo& info) : info_(info) {}

    EnumBuilder& Name(std::string fullName)
    {
        info_.SetFullName(std::move(fullName));
        return *this;
    }
    // Values may share a number; GetName gives the first one registered.
    EnumBuilder& Value(std::string name, E value)
    {
        info_.Add(std::move(name), static_cast<int64_t>(value));
        return *this;
    }
    // A bit set: values combine, and text lists the names of the set bits.
    EnumBuilder& Flags()
    {
        info_.SetFlags(true);
        return *this;
    }

private:
    EnumInfo& info_;
};

}  // namespace engine
