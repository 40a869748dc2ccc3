// TargetCarSpeed: holds the remote target speed of the car; the drive time scales by 65 / Speed. The value
// starts from the scene default when the holder is created and is overwritten by the remote bridge through
// SetVal.
#pragma once

#include "engine/core/Component.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class TargetCarSpeed : public engine::Component
{
public:
    static inline int Speed = 0;  // read by game code; 0 / false until a holder exists

    int defaultVal = 65;  // scene default of Speed (m/s)

    void SetVal(int val) { Speed = val; }

    static void Reflect(engine::TypeBuilder<TargetCarSpeed>& t);

protected:
    void OnCreate() override { Speed = defaultVal; }
};

}  // namespace game
