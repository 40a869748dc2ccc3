// InAppData: one shop catalogue entry: the store product, what it grants and which pack class grants it.
#pragma once

#include <string>

#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumBuilder.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

enum class ProductType : int
{
    Consumable = 0,
    NonConsumable = 1,
    Subscription = 2,
};

void Reflect(engine::EnumBuilder<ProductType>& e);

class InAppData : public engine::DataAsset
{
public:
    std::string Name;       // display name of the pack
    std::string ProductId;  // the store product id; unique per entry
    game::ProductType ProductType = game::ProductType::Consumable;
    int Amount = 0;            // diamonds or gas units granted
    float PriceUSD = 0.0f;     // reference price (US dollars)
    float PriceUSDIos = 0.0f;  // reference price on the other mobile store; not read here
    std::string Controller;    // the name of the pack class that grants this entry

    float GetDefPrice() const { return PriceUSD; }

    static void Reflect(engine::TypeBuilder<InAppData>& t);
};

}  // namespace game
