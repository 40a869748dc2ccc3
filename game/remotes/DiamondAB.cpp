/*
 * Exposes the DiamondsEnabled switch to reflection, with the per-object default and the setter
 * that overwrites the shared static value.
 */
#include "game/remotes/DiamondAB.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void DiamondAB::Reflect(engine::TypeBuilder<DiamondAB>& t)
{
    t.Name("game::DiamondAB").Base<engine::Component>();
    t.Field("defaultVal", &DiamondAB::defaultVal);
    t.StaticField("DiamondsEnabled", &DiamondAB::DiamondsEnabled);
    t.Method("SetVal", &DiamondAB::SetVal);
}

}  // namespace game
