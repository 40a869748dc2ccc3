/*
 * Registers a transition's fields; Animator::Update matches from and to by state name, and
 * Animator::Holds checks the exit time and conditions.
 */
#include "engine/animation/AnimatorTransition.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& t)
{
    t.Name("engine::AnimatorTransition");
    t.Field("from", &AnimatorTransition::from).Tooltip("empty: any state");
    t.Field("to", &AnimatorTransition::to);
    t.Field("conditions", &AnimatorTransition::conditions);
    t.Field("hasExitTime", &AnimatorTransition::hasExitTime);
    t.Field("exitTime", &AnimatorTransition::exitTime);
}

}  // namespace engine
