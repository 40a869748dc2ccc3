// MissionRewardType: what collecting a mission pays: a currency amount or the mission chest.
#pragma once

#include "engine/reflect/EnumBuilder.h"

namespace game
{

enum class MissionRewardType : int
{
    Currency = 0,
    Chest = 1,
};

inline void Reflect(engine::EnumBuilder<MissionRewardType>& e)
{
    e.Name("game::MissionRewardType")
        .Value("Currency", MissionRewardType::Currency)
        .Value("Chest", MissionRewardType::Chest);
}

}  // namespace game
