// ResetPeriod: how often a mission type draws its missions anew.
#pragma once

#include "engine/reflect/EnumBuilder.h"

namespace game
{

enum class ResetPeriod : int
{
    None = 0,
    Daily = 1,
    Weekly = 2,
};

inline void Reflect(engine::EnumBuilder<ResetPeriod>& e)
{
    e.Name("game::ResetPeriod")
        .Value("None", ResetPeriod::None)
        .Value("Daily", ResetPeriod::Daily)
        .Value("Weekly", ResetPeriod::Weekly);
}

}  // namespace game
