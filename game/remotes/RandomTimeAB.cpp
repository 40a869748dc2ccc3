/*
 * Exposes the RandomTime switch to reflection, along with the default copied into it on creation
 * and the setter that replaces it.
 */
#include "game/remotes/RandomTimeAB.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void RandomTimeAB::Reflect(engine::TypeBuilder<RandomTimeAB>& t)
{
    t.Name("game::RandomTimeAB").Base<engine::Component>();
    t.Field("defaultVal", &RandomTimeAB::defaultVal);
    t.StaticField("RandomTime", &RandomTimeAB::RandomTime);
    t.Method("SetVal", &RandomTimeAB::SetVal);
}

}  // namespace game
