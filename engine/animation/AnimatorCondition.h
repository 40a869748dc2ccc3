// AnimatorCondition: one test on a parameter that a transition needs to pass.
#pragma once

#include <string>

namespace engine
{

template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;

struct AnimatorCondition
{
    enum class Mode
    {
        If,        // bool or trigger set
        IfNot,     // bool clear
        Greater,   // float or int above the threshold
        Less,      // float or int below the threshold
        Equals,    // int equal to the threshold
        NotEqual,  // int not equal to the threshold
    };

    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.0f;

    static void Reflect(TypeBuilder<AnimatorCondition>& t);
};

void Reflect(EnumBuilder<AnimatorCondition::Mode>& e);

}  // namespace engine
