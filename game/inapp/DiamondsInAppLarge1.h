// DiamondsInAppLarge1: the shop pack that adds the entry's amount of diamonds.
#pragma once

#include "game/inapp/InApp.h"

namespace game
{

class DiamondsInAppLarge1 : public InApp
{
protected:
    bool Activate() override;
};

}  // namespace game
