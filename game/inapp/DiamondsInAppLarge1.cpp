/*
 * Takes the diamond count from Data, so the pack size is not fixed in code.
 */
#include "game/inapp/DiamondsInAppLarge1.h"

namespace game
{

bool DiamondsInAppLarge1::Activate()
{
    return AddDiamonds(Data ? Data->Amount : 0);
}

}  // namespace game
