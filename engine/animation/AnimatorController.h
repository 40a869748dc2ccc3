// AnimatorController: the state machine asset an Animator runs: parameters, states and transitions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/AnimatorState.h"
#include "engine/animation/AnimatorTransition.h"
#include "engine/reflect/DataAsset.h"

namespace engine
{

template <class T>
class TypeBuilder;

class AnimatorController : public DataAsset
{
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in list order, any-state ones first
    std::string defaultState;                     // empty: the first state

    const AnimatorState* FindState(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;  // -1 when missing
    const AnimatorState* DefaultState() const;

    static void Reflect(TypeBuilder<AnimatorController>& t);
};

}  // namespace engine
