// SpecialPack: the shop pack that removes interstitial ads, then adds the entry's amount of diamonds.
#pragma once

#include "game/inapp/InApp.h"

namespace game
{

class SpecialPack : public InApp
{
protected:
    bool Activate() override;
};

}  // namespace game
