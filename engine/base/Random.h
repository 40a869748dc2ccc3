// The global gameplay random generator (xorshift128): fast, deterministic per seed, seeded from time at
// start.
#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine
{

// Not synchronised: gameplay draws happen on the main thread.
class Random
{
public:
    static void InitState(int seed);  // same seed, same sequence (tests, replays)

    static float Value();                  // [0, 1], both ends included
    static float Range(float a, float b);  // between a and b, both ends included (either order)
    static int Range(int a, int b);        // [a, b), b excluded; a when a >= b

    // Draw order is fixed (x, y, z), so a seed reproduces a whole scene's worth of draws.
    static Vector3 InsideUnitSphere();  // uniform in the ball of radius 1
    static Vector3 OnUnitSphere();      // uniform on the sphere of radius 1
    static Vector2 InsideUnitCircle();  // uniform in the disc of radius 1

private:
    static std::uint32_t NextBits();
};

}  // namespace engine
