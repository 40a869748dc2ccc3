/*
 * Registers the reward types with the engine's type registry in one call; a further reflected
 * reward type needs its own line in RegisterRewardsTypes to be registered along with them.
 */
#include "game/rewards/RewardsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/rewards/CoinFlyToCounter.h"
#include "game/rewards/CurrencyGiver.h"
#include "game/rewards/CurrencySprites.h"
#include "game/rewards/GetCurrencyAnimLauncher.h"
#include "game/rewards/RewardFlyAnimator.h"

namespace game
{

void RegisterRewardsTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::Register<CoinFlyToCounter>();
    TypeRegistry::Register<CurrencySprites>();
    TypeRegistry::Register<RewardFlyAnimator>();
    TypeRegistry::Register<CurrencyGiver>();
    TypeRegistry::Register<GetCurrencyAnimLauncher>();
}

}  // namespace game
