// RocketBoosterPack: the shop pack that the rocket booster (double booster).
#pragma once

#include "game/inapp/InApp.h"

namespace game
{

class RocketBoosterPack : public InApp
{
protected:
    bool Activate() override;
};

}  // namespace game
