// SkinState: what the shop shows for a skin.
#pragma once

#include "engine/reflect/EnumBuilder.h"

namespace game
{

enum class SkinState : int
{
    Selected = 0,
    Owned = 1,
    Locked = 2,
};

inline void Reflect(engine::EnumBuilder<SkinState>& e)
{
    e.Name("game::SkinState")
        .Value("Selected", SkinState::Selected)
        .Value("Owned", SkinState::Owned)
        .Value("Locked", SkinState::Locked);
}

}  // namespace game
