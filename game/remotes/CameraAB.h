// CameraAB: holds the remote switch AlternativeCamera (the driving camera takes the alternative offset). The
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

class CameraAB : public engine::Component
{
public:
    static inline bool AlternativeCamera = false;  // read by game code; false until a holder exists

    bool defaultVal = false;  // scene default of AlternativeCamera

    void SetVal(bool val) { AlternativeCamera = val; }

    static void Reflect(engine::TypeBuilder<CameraAB>& t);

protected:
    void OnCreate() override { AlternativeCamera = defaultVal; }
};

}  // namespace game
