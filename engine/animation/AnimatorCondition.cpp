/*
 * Describes a condition's fields and the names of its modes to the type registry, for the tests
 * that Animator::Holds evaluates.
 */
#include "engine/animation/AnimatorCondition.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void AnimatorCondition::Reflect(TypeBuilder<AnimatorCondition>& t)
{
    t.Name("engine::AnimatorCondition");
    t.Field("parameter", &AnimatorCondition::parameter);
    t.Field("mode", &AnimatorCondition::mode);
    t.Field("threshold", &AnimatorCondition::threshold);
}

void Reflect(EnumBuilder<AnimatorCondition::Mode>& e)
{
    using Mode = AnimatorCondition::Mode;
    // Each mode is registered by name; a new one needs an entry here and a case in Holds.
    e.Name("engine::AnimatorCondition.Mode");
    e.Value("If", Mode::If).Value("IfNot", Mode::IfNot).Value("Greater", Mode::Greater);
    e.Value("Less", Mode::Less).Value("Equals", Mode::Equals).Value("NotEqual", Mode::NotEqual);
}

}  // namespace engine
