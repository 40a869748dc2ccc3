// CameraABScript: the camera-offset experiment: on driving start, with the CameraAB switch on, the
// driving virtual camera takes the alternative offset.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine
{
template <class T>
class TypeBuilder;
class VirtualCameraOffset;
}  // namespace engine

namespace game
{

class GameManager;

class CameraABScript : public engine::Component
{
public:
    engine::Ref<engine::VirtualCameraOffset> cinOffset;  // offset extension of the driving camera
    engine::Vector3 drivingOffset;                       // the alternative offset (m)

    void ApplyOffset();

    static void Reflect(engine::TypeBuilder<CameraABScript>& t);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Ref<GameManager> gameManager_;
    engine::ListenerId drivingHandler_ = 0;
};

}  // namespace game
