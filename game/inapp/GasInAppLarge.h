// GasInAppLarge: the shop pack that adds the entry's amount of gas.
#pragma once

#include "game/inapp/InApp.h"

namespace game
{

class GasInAppLarge : public InApp
{
public:
    static constexpr const char* CurrencyId = "gas";

protected:
    bool Activate() override;
};

}  // namespace game
