/*
 * Passes on BuyNoAds's result, so a failed grant stops ForceActivate.
 */
#include "game/inapp/NoAdsController.h"

namespace game
{

bool NoAdsController::Activate()
{
    return BuyNoAds();
}

}  // namespace game
