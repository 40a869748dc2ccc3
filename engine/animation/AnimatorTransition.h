// AnimatorTransition: a move from one state (or any state) to another when its conditions hold.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimatorCondition.h"

namespace engine
{

template <class T>
class TypeBuilder;

// Transitions are instant. All conditions must hold; with an exit time the state must also have reached
// that normalised time. An empty `from` means any state (but never into the state it is already in).
struct AnimatorTransition
{
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time of the source state

    static void Reflect(TypeBuilder<AnimatorTransition>& t);
};

}  // namespace engine
