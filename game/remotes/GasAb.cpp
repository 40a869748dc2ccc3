/*
 * Exposes the static GasCount, its scene default and its setter to reflection, so they can be
 * reached by name.
 */
#include "game/remotes/GasAb.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void GasAb::Reflect(engine::TypeBuilder<GasAb>& t)
{
    t.Name("game::GasAb").Base<engine::Component>();
    t.Field("defaultVal", &GasAb::defaultVal);
    t.StaticField("GasCount", &GasAb::GasCount);
    t.Method("SetVal", &GasAb::SetVal);
}

}  // namespace game
