/*
 * Deactivates its own object whenever it is enabled, without testing the platform at run time.
 */
#include "game/ui/OnlyIos.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace game
{

void OnlyIos::Reflect(engine::TypeBuilder<OnlyIos>& t)
{
    t.Name("game::OnlyIos").Base<engine::Component>();
}

void OnlyIos::OnEnable()
{
    GetGameObject().SetActive(false);
}

}  // namespace game
