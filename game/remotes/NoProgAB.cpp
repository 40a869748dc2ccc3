/*
 * Exposes the NoProg switch to reflection; SetVal writes the static value, so the last write
 * counts everywhere.
 */
#include "game/remotes/NoProgAB.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void NoProgAB::Reflect(engine::TypeBuilder<NoProgAB>& t)
{
    t.Name("game::NoProgAB").Base<engine::Component>();
    t.Field("defaultVal", &NoProgAB::defaultVal);
    t.StaticField("NoProg", &NoProgAB::NoProg);
    t.Method("SetVal", &NoProgAB::SetVal);
}

}  // namespace game
