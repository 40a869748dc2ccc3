#include "game/remotes/RemotesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/remotes/DiamondAB.h"
#include "game/remotes/GasAb.h"
#include "game/remotes/InterAB.h"
#include "game/remotes/NoProgAB.h"
#include "game/remotes/PriceAB.h"
#include "game/remotes/RandomTimeAB.h"
#include "game/remotes/RewardMinusAB.h"
#include "game/remotes/TargetCarSpeed.h"

namespace game
{

void RegisterRemotesTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<GasAb>();
    TypeRegistry::Register<InterAB>();
    TypeRegistry::Register<PriceAB>();
    TypeRegistry::Register<NoProgAB>();
    TypeRegistry::Register<RewardMinusAB>();
    TypeRegistry::Register<RandomTimeAB>();
    TypeRegistry::Register<TargetCarSpeed>();
    TypeRegistry::Register<DiamondAB>();
}

}  // namespace game
