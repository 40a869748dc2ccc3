/*
 * Switches its own object off on enable when GasAb::GasCount is exactly 0; any other count leaves
 * the object active.
 */
#include "game/ui/GasABDisable.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/remotes/GasAb.h"

namespace game
{

void GasABDisable::Reflect(engine::TypeBuilder<GasABDisable>& t)
{
    t.Name("game::GasABDisable").Base<engine::Component>();
}

void GasABDisable::OnEnable()
{
    if (GasAb::GasCount == 0)
        GetGameObject().SetActive(false);
}

}  // namespace game
