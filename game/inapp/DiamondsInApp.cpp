/*
 * Hands Data's Amount to AddDiamonds and returns its result; null Data gives 0.
 */
#include "game/inapp/DiamondsInApp.h"

namespace game
{

bool DiamondsInApp::Activate()
{
    return AddDiamonds(Data ? Data->Amount : 0);
}

}  // namespace game
