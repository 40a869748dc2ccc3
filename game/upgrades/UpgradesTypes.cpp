/*
 * Enters the upgrade enums, data types and components in the engine's type registry through one
 * call. It holds no state of its own; the includes are there because each registration needs the
 * full type.
 */
#include "game/upgrades/UpgradesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/upgrades/LevelUnlock.h"
#include "game/upgrades/LevelUnlockManager.h"
#include "game/upgrades/LevelUnlockSelf.h"
#include "game/upgrades/PriceTier.h"
#include "game/upgrades/UpgradeButton.h"
#include "game/upgrades/UpgradeEffect.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/upgrades/UpgradePriceConfig.h"
#include "game/upgrades/UpgradeType.h"

namespace game
{

void RegisterUpgradesTypes()
{
    using engine::TypeRegistry;
    // Enums go through RegisterEnum and the other types through Register, so a new upgrade type
    // needs its own line of the matching kind.
    TypeRegistry::RegisterEnum<UpgradeType>();
    TypeRegistry::Register<PriceTier>();
    TypeRegistry::Register<UpgradePriceConfig>();
    TypeRegistry::Register<UpgradeManager>();
    TypeRegistry::Register<UpgradeButton>();
    TypeRegistry::Register<UpgradeEffect>();
    TypeRegistry::Register<LevelObjects>();
    TypeRegistry::RegisterEnum<LevelUnlock::UnlockType>();
    TypeRegistry::Register<LevelUnlock>();
    TypeRegistry::RegisterEnum<LevelUnlockSelf::UnlockType>();
    TypeRegistry::Register<LevelUnlockSelf>();
    TypeRegistry::Register<LevelUnlockManager>();
}

}  // namespace game
