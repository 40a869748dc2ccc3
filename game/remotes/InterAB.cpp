/*
 * Exposes the interstitial cooldown to reflection: a static value in seconds, its scene default
 * and its setter.
 */
#include "game/remotes/InterAB.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void InterAB::Reflect(engine::TypeBuilder<InterAB>& t)
{
    t.Name("game::InterAB").Base<engine::Component>();
    t.Field("defaultVal", &InterAB::defaultVal);
    t.StaticField("InterKD", &InterAB::InterKD);
    t.Method("SetVal", &InterAB::SetVal);
}

}  // namespace game
