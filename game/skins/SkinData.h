// SkinData: one rider skin as the shop sells it.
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

class SkinData : public engine::DataAsset
{
public:
    int skinId = 0;  // informative only: a skin is identified by its position in the manager's list
    std::string displayName;
    std::shared_ptr<engine::Sprite> icon;  // picture of the card
    int price = 0;                         // rubies; 0 = free

    static void Reflect(engine::TypeBuilder<SkinData>& t);
};

}  // namespace game
