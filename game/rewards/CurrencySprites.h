// CurrencySprites: the token sprite and destination of one currency's reward flight.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/currency/CurrencyType.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

struct CurrencySprites
{
    CurrencyType Type = CurrencyType::Diamonds;
    std::shared_ptr<engine::Sprite> Sprite;
    engine::Ref<engine::RectTransform> TargetTransform;  // where the tokens fly to

    static void Reflect(engine::TypeBuilder<CurrencySprites>& t);
};

}  // namespace game
