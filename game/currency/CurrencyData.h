// CurrencyData: the record of one store currency (the game has one: gas, id "gas").
#pragma once

#include <memory>
#include <string>

#include "engine/reflect/DataAsset.h"

namespace engine
{
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class CurrencyData : public engine::DataAsset
{
public:
    std::string id;                        // identifier; empty = the asset's own name
    std::string displayName;               // name shown to the player
    std::shared_ptr<engine::Sprite> icon;  // counter icon
    int initialValue = 0;                  // not consulted: a never-stored balance reads GasAb.GasCount

    const std::string& Id() const { return id.empty() ? Name() : id; }
    const std::string& DisplayName() const { return displayName; }
    const std::shared_ptr<engine::Sprite>& Icon() const { return icon; }
    int InitialValue() const;  // the current GasAb.GasCount, for every currency

    static void Reflect(engine::TypeBuilder<CurrencyData>& t);
};

}  // namespace game
