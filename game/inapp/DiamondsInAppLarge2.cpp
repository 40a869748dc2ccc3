/*
 * Reports AddDiamonds' result for the entry's Amount, or for 0 without an entry.
 */
#include "game/inapp/DiamondsInAppLarge2.h"

namespace game
{

bool DiamondsInAppLarge2::Activate()
{
    return AddDiamonds(Data ? Data->Amount : 0);
}

}  // namespace game
