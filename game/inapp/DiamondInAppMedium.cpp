/*
 * Credits the entry's Amount as diamonds, passing 0 without Data.
 */
#include "game/inapp/DiamondInAppMedium.h"

namespace game
{

bool DiamondInAppMedium::Activate()
{
    return AddDiamonds(Data ? Data->Amount : 0);
}

}  // namespace game
