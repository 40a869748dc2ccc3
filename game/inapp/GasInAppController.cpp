/*
 * Credits the entry's Amount to the currency named by CurrencyId, or 0 without Data.
 */
#include "game/inapp/GasInAppController.h"

namespace game
{

bool GasInAppController::Activate()
{
    return AddCurrency(CurrencyId, Data ? Data->Amount : 0);
}

}  // namespace game
