/*
 * Lists the currency types for the type registry in one function, with no state of its own. Wallet
 * stands ahead of DiamondManager and RubyManager, whose Reflect functions name it as their base.
 */
#include "game/currency/CurrencyTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/currency/Coin.h"
#include "game/currency/CoinManager.h"
#include "game/currency/CurrencyCounter.h"
#include "game/currency/CurrencyData.h"
#include "game/currency/CurrencyRegeneration.h"
#include "game/currency/CurrencyType.h"
#include "game/currency/DiamondManager.h"
#include "game/currency/RubyManager.h"
#include "game/currency/Wallet.h"

namespace game
{

void RegisterCurrencyTypes()
{
    using engine::TypeRegistry;
    // CurrencyType goes through RegisterEnum because it is an enum with values rather than a
    // component with fields.
    TypeRegistry::RegisterEnum<CurrencyType>();
    TypeRegistry::Register<Wallet>();
    TypeRegistry::Register<CoinManager>();
    TypeRegistry::Register<DiamondManager>();
    TypeRegistry::Register<RubyManager>();
    TypeRegistry::Register<Coin>();
    TypeRegistry::Register<CurrencyData>();
    TypeRegistry::Register<CurrencyRegeneration>();
    TypeRegistry::Register<CurrencyCounter>();
}

}  // namespace game
