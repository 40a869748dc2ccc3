// NoProgAB: holds the remote switch that rounds the car level's table index down to a multiple of 5. The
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

class NoProgAB : public engine::Component
{
public:
    static inline bool NoProg = false;  // read by game code; 0 / false until a holder exists

    bool defaultVal = false;  // scene default of NoProg

    void SetVal(bool val) { NoProg = val; }

    static void Reflect(engine::TypeBuilder<NoProgAB>& t);

protected:
    void OnCreate() override { NoProg = defaultVal; }
};

}  // namespace game
