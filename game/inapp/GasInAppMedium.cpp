/*
 * Passes CurrencyId and the entry's Amount to AddCurrency, using 0 when Data is null.
 */
#include "game/inapp/GasInAppMedium.h"

namespace game
{

bool GasInAppMedium::Activate()
{
    return AddCurrency(CurrencyId, Data ? Data->Amount : 0);
}

}  // namespace game
