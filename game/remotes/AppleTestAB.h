// AppleTestAB: holds the remote switch AppleTest (the location banner is not shown). The value starts from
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

class AppleTestAB : public engine::Component
{
public:
    static inline bool AppleTest = false;  // read by game code; false until a holder exists

    bool defaultVal = false;  // scene default of AppleTest

    void SetVal(bool val) { AppleTest = val; }

    static void Reflect(engine::TypeBuilder<AppleTestAB>& t);

protected:
    void OnCreate() override { AppleTest = defaultVal; }
};

}  // namespace game
