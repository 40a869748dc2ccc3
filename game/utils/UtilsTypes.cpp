#include "game/utils/UtilsTypes.h"

namespace game
{

void RegisterUtilsTypes()
{
    // The scheduler and the save helper are static services: nothing here is placed in scenes.
}

}  // namespace game
