/*
 * Describes the switch for reflection: the default belongs to each object, while RewardMinus is
 * static and shared by them.
 */
#include "game/remotes/RewardMinusAB.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void RewardMinusAB::Reflect(engine::TypeBuilder<RewardMinusAB>& t)
{
    t.Name("game::RewardMinusAB").Base<engine::Component>();
    t.Field("defaultVal", &RewardMinusAB::defaultVal);
    t.StaticField("RewardMinus", &RewardMinusAB::RewardMinus);
    t.Method("SetVal", &RewardMinusAB::SetVal);
}

}  // namespace game
