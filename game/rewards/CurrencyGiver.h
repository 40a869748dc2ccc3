// CurrencyGiver: grants an amount of one currency when a scene event calls it.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/currency/CurrencyType.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class CurrencyData;

class CurrencyGiver : public engine::Component
{
public:
    CurrencyType currencyType = CurrencyType::Coins;
    std::shared_ptr<CurrencyData> currencyData;  // a data-driven currency; wins over the type

    // A missing wallet is logged and skipped.
    void GiveCurrency(int amount);

    static void Reflect(engine::TypeBuilder<CurrencyGiver>& t);
};

}  // namespace game
