// DiamondAB: holds the remote switch that shows the diamond pickups. The value starts from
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

class DiamondAB : public engine::Component
{
public:
    static inline bool DiamondsEnabled = false;  // read by game code; 0 / false until a holder exists

    bool defaultVal = true;  // scene default of DiamondsEnabled

    void SetVal(bool val) { DiamondsEnabled = val; }

    static void Reflect(engine::TypeBuilder<DiamondAB>& t);

protected:
    void OnCreate() override { DiamondsEnabled = defaultVal; }
};

}  // namespace game
