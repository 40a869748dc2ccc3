/*
 * Pays an amount into one wallet, chosen at call time. A currencyData record comes first and takes
 * the whole amount; without one, currencyType picks the coin or the diamond manager. Reflect
 * publishes both fields and GiveCurrency by name, so a giver can be set up and called as data.
 */
#include "game/rewards/CurrencyGiver.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/currency/CoinManager.h"
#include "game/currency/CurrencyData.h"
#include "game/currency/CurrencySystem.h"
#include "game/currency/DiamondManager.h"

namespace game
{

void CurrencyGiver::Reflect(engine::TypeBuilder<CurrencyGiver>& t)
{
    t.Name("game::CurrencyGiver").Base<engine::Component>();
    t.Field("currencyType", &CurrencyGiver::currencyType).Tooltip("the wallet paid without a record");
    t.Field("currencyData", &CurrencyGiver::currencyData);
    t.Method("GiveCurrency", &CurrencyGiver::GiveCurrency);
}

void CurrencyGiver::GiveCurrency(int amount)
{
    if (currencyData)
        return CurrencySystem::Add(*currencyData, amount);
    switch (currencyType)
    {
        case CurrencyType::Coins:
            if (CoinManager* coins = CoinManager::Instance.Get())
                coins->AddCoins(amount);
            else
                engine::Log::Error("CurrencyGiver: no coin wallet, {0} coins not given", amount);
            return;
        case CurrencyType::Diamonds:
            if (DiamondManager* diamonds = DiamondManager::Instance.Get())
                diamonds->AddDiamonds(amount);
            else
                engine::Log::Error("CurrencyGiver: no diamond wallet, {0} diamonds not given", amount);
            return;
    }
    // Both cases return, so only a currencyType outside Coins and Diamonds gets here, and only
    // when currencyData is empty.
    throw std::out_of_range("CurrencyGiver: unknown currency type");
}

}  // namespace game
