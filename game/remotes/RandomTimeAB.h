// RandomTimeAB: holds the remote switch that takes a random 0 to 1.9 s off the car's drive time. The value
// starts from the scene default when the holder is created and is overwritten by the remote bridge.
#pragma once

#include "engine/core/Component.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class RandomTimeAB : public engine::Component
{
public:
    static inline bool RandomTime = false;  // read by game code; 0 / false until a holder exists

    bool defaultVal = false;  // scene default of RandomTime

    void SetVal(bool val) { RandomTime = val; }

    static void Reflect(engine::TypeBuilder<RandomTimeAB>& t);

protected:
    void OnCreate() override { RandomTime = defaultVal; }
};

}  // namespace game
