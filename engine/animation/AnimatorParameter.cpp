/*
 * Describes a parameter and its type names to the registry; Animator starts its values from the
 * defaults registered here.
 */
#include "engine/animation/AnimatorParameter.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void AnimatorParameter::Reflect(TypeBuilder<AnimatorParameter>& t)
{
    t.Name("engine::AnimatorParameter");
    t.Field("name", &AnimatorParameter::name);
    t.Field("type", &AnimatorParameter::type);
    // All three defaults are registered whatever the type, and Animator::Bind copies all three.
    t.Field("defaultFloat", &AnimatorParameter::defaultFloat);
    t.Field("defaultInt", &AnimatorParameter::defaultInt);
    t.Field("defaultBool", &AnimatorParameter::defaultBool);
}

void Reflect(EnumBuilder<AnimatorParameter::Type>& e)
{
    e.Name("engine::AnimatorParameter.Type");
    e.Value("Float", AnimatorParameter::Type::Float).Value("Int", AnimatorParameter::Type::Int);
    e.Value("Bool", AnimatorParameter::Type::Bool).Value("Trigger", AnimatorParameter::Type::Trigger);
}

}  // namespace engine
