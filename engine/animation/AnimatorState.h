// AnimatorState: one state of an animator controller: its name and how long one pass through it takes.
#pragma once

#include <string>

namespace engine
{

template <class T>
class TypeBuilder;

struct AnimatorState
{
    std::string name;
    float length = 1.0f;  // one pass at speed 1 (s)
    float speed = 1.0f;
    bool loop = false;  // the normalised time wraps instead of holding at 1

    static void Reflect(TypeBuilder<AnimatorState>& t);
};

}  // namespace engine
