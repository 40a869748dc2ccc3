// GasAb: holds the remote gas switch: balance of a never-stored currency and refill cap; 0 = launches cost no
// gas. The value starts from the scene default when the holder is created and is overwritten by the remote
// bridge through SetVal.
#pragma once

#include "engine/core/Component.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class GasAb : public engine::Component
{
public:
    static inline int GasCount = 0;  // read by game code; 0 / false until a holder exists

    int defaultVal = 5;  // scene default of GasCount (gas units)

    void SetVal(int val) { GasCount = val; }

    static void Reflect(engine::TypeBuilder<GasAb>& t);

protected:
    void OnCreate() override { GasCount = defaultVal; }
};

}  // namespace game
