/*
 * Names the Restart and Yoyo loop modes for reflection and enters the loop and ease enums in the
 * type registry.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/LoopType.h"

namespace engine
{

void Reflect(EnumBuilder<LoopType>& e)
{
    e.Name("engine::LoopType").Value("Restart", LoopType::Restart).Value("Yoyo", LoopType::Yoyo);
}

void RegisterTweenTypes()
{
    TypeRegistry::RegisterEnum<EaseType>();
    TypeRegistry::RegisterEnum<LoopType>();
}

}  // namespace engine
