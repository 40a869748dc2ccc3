/*
 * Lists the taxi component classes for the engine's type registry, one Register call for each
 * class. A new taxi component needs its own line here to be registered along with the others.
 */
#include "game/taxi/TaxiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/taxi/RideRewardText.h"
#include "game/taxi/TaxiEndPoint.h"
#include "game/taxi/TaxiFollowBehindPlayer.h"
#include "game/taxi/TaxiSeat.h"
#include "game/taxi/TaxiStartPoint.h"
#include "game/taxi/TaxiUIManager.h"

namespace game
{

void RegisterTaxiTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<TaxiSeat>();
    TypeRegistry::Register<TaxiEndPoint>();
    TypeRegistry::Register<TaxiStartPoint>();
    TypeRegistry::Register<TaxiFollowBehindPlayer>();
    TypeRegistry::Register<TaxiUIManager>();
    TypeRegistry::Register<RideRewardText>();
}

}  // namespace game
