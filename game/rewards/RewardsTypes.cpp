#include "game/rewards/RewardsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/rewards/CoinFlyToCounter.h"

namespace game
{

void RegisterRewardsTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<CoinFlyToCounter>();
}

}  // namespace game
