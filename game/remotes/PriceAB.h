// PriceAB: holds the remote price percentage applied to car and rope prices. The value starts from
// the scene default when the holder is created and is overwritten by the remote bridge through SetVal.
#pragma once

#include "engine/core/Component.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class PriceAB : public engine::Component
{
public:
    static inline int PriceMult = 0;  // read by game code; 0 / false until a holder exists

    int defaultVal = 100;  // scene default of PriceMult (%)

    void SetVal(int val) { PriceMult = val; }

    static void Reflect(engine::TypeBuilder<PriceAB>& t);

protected:
    void OnCreate() override { PriceMult = defaultVal; }
};

}  // namespace game
