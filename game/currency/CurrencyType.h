// CurrencyType: the two wallet currencies that pickups and reward animations pay.
#pragma once

#include "engine/reflect/EnumBuilder.h"

namespace game
{

enum class CurrencyType : int
{
    Diamonds = 0,
    Coins = 1,
};

inline void Reflect(engine::EnumBuilder<CurrencyType>& e)
{
    e.Name("game::CurrencyType")
        .Value("Diamonds", CurrencyType::Diamonds)
        .Value("Coins", CurrencyType::Coins);
}

}  // namespace game
