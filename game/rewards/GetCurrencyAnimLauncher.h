// GetCurrencyAnimLauncher: marks where a currency flight starts; it has no behaviour.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class GetCurrencyAnimLauncher : public engine::Component
{
public:
    engine::Ref<engine::Transform> startPos;

    static void Reflect(engine::TypeBuilder<GetCurrencyAnimLauncher>& t);
};

}  // namespace game
