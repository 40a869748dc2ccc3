/*
 * Registers the controller's lists and answers the lookups by name that Animator makes while
 * binding and updating.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine
{

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t)
{
    t.Name("engine::AnimatorController").Base<DataAsset>();
    t.Field("parameters", &AnimatorController::parameters);
    t.Field("states", &AnimatorController::states);
    t.Field("transitions", &AnimatorController::transitions);
    t.Field("defaultState", &AnimatorController::defaultState);
}

// The first match wins if names repeat. The pointer leads into states, so changing that list can
// invalidate it.
const AnimatorState* AnimatorController::FindState(std::string_view name) const
{
    for (const AnimatorState& state : states)
        if (state.name == name)
            return &state;
    return nullptr;
}

int AnimatorController::ParameterIndex(std::string_view name) const
{
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// A default name that matches nothing falls back to the first state; null means there are no
// states.
const AnimatorState* AnimatorController::DefaultState() const
{
    if (!defaultState.empty())
        if (const AnimatorState* state = FindState(defaultState))
            return state;
    return states.empty() ? nullptr : &states.front();
}

}  // namespace engine
