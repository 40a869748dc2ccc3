#include "game/inapp/SpecialPack.h"

namespace game
{

bool SpecialPack::Activate()
{
    // Both targets are checked first, so a failed purchase grants nothing at all.
    if (!HasAdPolicy() || !HasDiamondWallet())
        return false;
    return BuyNoAds() && AddDiamonds(Data ? Data->Amount : 0);
}

}  // namespace game
