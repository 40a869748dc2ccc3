// NoAdsController: the shop pack that removes interstitial ads.
#pragma once

#include "game/inapp/InApp.h"

namespace game
{

class NoAdsController : public InApp
{
protected:
    bool Activate() override;
};

}  // namespace game
