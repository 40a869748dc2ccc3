#include "game/remotes/AppleTestAB.h"

#include "engine/data/TypeRegistry.h"

namespace game
{

void AppleTestAB::Reflect(engine::TypeBuilder<AppleTestAB>& t)
{
    t.Name("game::AppleTestAB").Base<engine::Component>();
    t.Field("defaultVal", &AppleTestAB::defaultVal).Tooltip("scene default of AppleTest");
    t.StaticField("AppleTest", &AppleTestAB::AppleTest);
    t.Method("SetVal", &AppleTestAB::SetVal);
}

}  // namespace game
