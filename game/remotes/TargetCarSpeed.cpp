/*
 * Describes the speed holder for reflection, with a default per object and one static Speed that
 * SetVal overwrites.
 */
#include "game/remotes/TargetCarSpeed.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void TargetCarSpeed::Reflect(engine::TypeBuilder<TargetCarSpeed>& t)
{
    t.Name("game::TargetCarSpeed").Base<engine::Component>();
    t.Field("defaultVal", &TargetCarSpeed::defaultVal);
    t.StaticField("Speed", &TargetCarSpeed::Speed);
    t.Method("SetVal", &TargetCarSpeed::SetVal);
}

}  // namespace game
