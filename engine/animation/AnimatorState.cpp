/*
 * Registers the state's fields; length and both speeds, the state's and the animator's, set how
 * fast time advances.
 */
#include "engine/animation/AnimatorState.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t)
{
    t.Name("engine::AnimatorState");
    t.Field("name", &AnimatorState::name);
    t.Field("length", &AnimatorState::length);
    t.Field("speed", &AnimatorState::speed);
    t.Field("loop", &AnimatorState::loop);
}

}  // namespace engine
