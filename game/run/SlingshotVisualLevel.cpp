/*
 * Registers the four fields of a rope look under their own names with the engine's type builder,
 * so reflection can reach level, material, objects and effect.
 */
#include "game/run/SlingshotVisualLevel.h"

#include "engine/fx/Material.h"
#include "engine/reflect/TypeBuilder.h"

namespace game
{

void SlingshotVisualLevel::Reflect(engine::TypeBuilder<SlingshotVisualLevel>& t)
{
    t.Name("game::SlingshotVisualLevel");
    t.Field("level", &SlingshotVisualLevel::level);
    t.Field("ropeMaterial", &SlingshotVisualLevel::ropeMaterial);
    t.Field("objectsToEnable", &SlingshotVisualLevel::objectsToEnable);
    t.Field("upgradeEffect", &SlingshotVisualLevel::upgradeEffect);
}

}  // namespace game
