/*
 * Adds the entry's Amount under the "gas" id; null Data gives 0.
 */
#include "game/inapp/GasInAppLarge.h"

namespace game
{

bool GasInAppLarge::Activate()
{
    return AddCurrency(CurrencyId, Data ? Data->Amount : 0);
}

}  // namespace game
