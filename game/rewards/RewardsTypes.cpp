#include "game/rewards/RewardsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/rewards/CoinFlyToCounter.h"

namespace game
{

void RegisterRewardsTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<CoinFlyToCounter>();
}

}  // namespace game
