/*
 * Publishes the component's type name, its base and startPos through the reflection builder, so
 * startPos can be reached by name.
 */
#include "game/rewards/GetCurrencyAnimLauncher.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void GetCurrencyAnimLauncher::Reflect(engine::TypeBuilder<GetCurrencyAnimLauncher>& t)
{
    t.Name("game::GetCurrencyAnimLauncher").Base<engine::Component>();
    t.Field("startPos", &GetCurrencyAnimLauncher::startPos).Tooltip("where the flight starts");
}

}  // namespace game
