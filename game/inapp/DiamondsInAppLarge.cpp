/*
 * Adds as many diamonds as the entry states, 0 if Data is null.
 */
#include "game/inapp/DiamondsInAppLarge.h"

namespace game
{

bool DiamondsInAppLarge::Activate()
{
    return AddDiamonds(Data ? Data->Amount : 0);
}

}  // namespace game
