// InterAB: holds the remote interstitial cooldown. The value starts from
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

class InterAB : public engine::Component
{
public:
    static inline int InterKD = 0;  // read by game code; 0 / false until a holder exists

    int defaultVal = 60;  // scene default of InterKD (s)

    void SetVal(int val) { InterKD = val; }

    static void Reflect(engine::TypeBuilder<InterAB>& t);

protected:
    void OnCreate() override { InterKD = defaultVal; }
};

}  // namespace game
