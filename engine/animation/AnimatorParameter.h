// AnimatorParameter: a named value of an animator controller that transitions test (bool, float, int,
// trigger).
#pragma once

#include <cstdint>
#include <string>

namespace engine
{

template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;

struct AnimatorParameter
{
    enum class Type
    {
        Float,
        Int,
        Bool,
        Trigger,  // a bool that a transition using it resets
    };

    std::string name;
    Type type = Type::Bool;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;  // also a trigger's initial state

    static void Reflect(TypeBuilder<AnimatorParameter>& t);
};

void Reflect(EnumBuilder<AnimatorParameter::Type>& e);

}  // namespace engine
