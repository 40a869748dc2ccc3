/*
 * Hands the controller asset and then the component that runs it to the type registry at start-up.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void RegisterAnimationTypes()
{
    TypeRegistry::Register<AnimatorController>();
    TypeRegistry::Register<Animator>();
}

}  // namespace engine
