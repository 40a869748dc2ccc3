// CameraCarBinder: makes the virtual camera on its object follow and look at the current car (or a named
// part of it), again after every car change.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
class VirtualCamera;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class CarReference;

class CameraCarBinder : public engine::Component
{
public:
    std::string childTargetName;  // path below the car to aim at; empty or missing = the car itself
    engine::Ref<engine::VirtualCamera> vcam;  // the camera on this object

    void Bind();

    static void Reflect(engine::TypeBuilder<CameraCarBinder>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Ref<CarReference> subscribed_;
    engine::ListenerId carChanged_ = 0;
};

}  // namespace game
