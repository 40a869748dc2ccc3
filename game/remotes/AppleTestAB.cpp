/*
 * Exposes the AppleTest switch, its scene default and its setter to reflection; the static value
 * is shared by all holders.
 */
#include "game/remotes/AppleTestAB.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void AppleTestAB::Reflect(engine::TypeBuilder<AppleTestAB>& t)
{
    t.Name("game::AppleTestAB").Base<engine::Component>();
    t.Field("defaultVal", &AppleTestAB::defaultVal);
    t.StaticField("AppleTest", &AppleTestAB::AppleTest);
    t.Method("SetVal", &AppleTestAB::SetVal);
}

}  // namespace game
