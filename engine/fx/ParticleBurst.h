// ParticleBurst: a number of particles emitted at once at a moment of a particle system's cycle.
#pragma once

#include <cstdint>

namespace engine
{

template <class T>
class TypeBuilder;

struct ParticleBurst
{
    float time = 0.0f;  // seconds into the cycle
    int32_t count = 30;

    static void Reflect(TypeBuilder<ParticleBurst>& t);
};

}  // namespace engine
