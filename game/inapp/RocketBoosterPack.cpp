/*
 * Passes on BuyDoubleBooster's result, so a failed grant stops ForceActivate.
 */
#include "game/inapp/RocketBoosterPack.h"

namespace game
{

bool RocketBoosterPack::Activate()
{
    return BuyDoubleBooster();
}

}  // namespace game
