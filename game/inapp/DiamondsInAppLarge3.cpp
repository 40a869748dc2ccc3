/*
 * Forwards the entry's Amount to AddDiamonds, with 0 standing for null Data.
 */
#include "game/inapp/DiamondsInAppLarge3.h"

namespace game
{

bool DiamondsInAppLarge3::Activate()
{
    return AddDiamonds(Data ? Data->Amount : 0);
}

}  // namespace game
