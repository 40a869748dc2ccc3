/*
 * Exposes the AlternativeCamera switch to reflection; CameraABScript reads the static value
 * directly, without needing a reference to the holder.
 */
#include "game/remotes/CameraAB.h"

#include "engine/reflect/TypeRegistry.h"

namespace game
{

void CameraAB::Reflect(engine::TypeBuilder<CameraAB>& t)
{
    t.Name("game::CameraAB").Base<engine::Component>();
    t.Field("defaultVal", &CameraAB::defaultVal);
    t.StaticField("AlternativeCamera", &CameraAB::AlternativeCamera);
    t.Method("SetVal", &CameraAB::SetVal);
}

}  // namespace game
