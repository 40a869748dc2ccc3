// RewardMinusAB: holds the remote switch that limits NoProg to players who watched a rewarded video. The
// value starts from the scene default when the holder is created and is overwritten by the remote bridge
// through SetVal.
#pragma once

#include "engine/core/Component.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class RewardMinusAB : public engine::Component
{
public:
    static inline bool RewardMinus = false;  // read by game code; 0 / false until a holder exists

    bool defaultVal = false;  // scene default of RewardMinus

    void SetVal(bool val) { RewardMinus = val; }

    static void Reflect(engine::TypeBuilder<RewardMinusAB>& t);

protected:
    void OnCreate() override { RewardMinus = defaultVal; }
};

}  // namespace game
