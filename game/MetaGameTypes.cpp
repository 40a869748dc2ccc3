/*
 * Feeds one flat list of economy, upgrade, advertising and remote-value types to the engine's
 * TypeRegistry. Enums go through RegisterEnum and the other types through Register, so a new entry
 * must use the call that fits its kind. The function keeps no state and returns nothing.
 */
#include "game/MetaGameTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/AdvertController.h"
#include "game/Coin.h"
#include "game/CoinFlyToCounter.h"
#include "game/PriceTier.h"
#include "game/UpgradeButton.h"
#include "game/UpgradeManager.h"
#include "game/UpgradePriceConfig.h"
#include "game/UpgradeType.h"
#include "game/VibrationManager.h"
#include "game/currency/CoinManager.h"
#include "game/currency/CurrencyData.h"
#include "game/currency/CurrencyType.h"
#include "game/currency/DiamondManager.h"
#include "game/currency/RubyManager.h"
#include "game/currency/Wallet.h"
#include "game/remotes/DiamondAB.h"
#include "game/remotes/GasAb.h"
#include "game/remotes/InterAB.h"
#include "game/remotes/NoProgAB.h"
#include "game/remotes/PriceAB.h"
#include "game/remotes/RandomTimeAB.h"
#include "game/remotes/RewardMinusAB.h"
#include "game/remotes/TargetCarSpeed.h"
#include "game/ui/Popup.h"
#include "sdk/advertising/AdActionResultType.h"

namespace game
{

void RegisterMetaGameTypes()
{
    using engine::TypeRegistry;
    TypeRegistry::RegisterEnum<CurrencyType>();
    TypeRegistry::RegisterEnum<UpgradeType>();
    // This enum belongs to the SDK's namespace, not the game's; RegisterAdsTypes registers the
    // same one.
    TypeRegistry::RegisterEnum<tarvel::AdActionResultType>();
    TypeRegistry::Register<Wallet>();
    TypeRegistry::Register<CoinManager>();
    TypeRegistry::Register<DiamondManager>();
    TypeRegistry::Register<RubyManager>();
    TypeRegistry::Register<Coin>();
    TypeRegistry::Register<CurrencyData>();
    TypeRegistry::Register<PriceTier>();
    TypeRegistry::Register<UpgradePriceConfig>();
    TypeRegistry::Register<UpgradeManager>();
    TypeRegistry::Register<UpgradeButton>();
    TypeRegistry::Register<AdvertController>();
    TypeRegistry::Register<VibrationManager>();
    TypeRegistry::Register<CoinFlyToCounter>();
    TypeRegistry::Register<Popup>();
    // From here on come the eight types of game/remotes. Other code reads their values directly:
    // AdvertController, for one, takes its interstitial cooldown from InterAB::InterKD.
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
