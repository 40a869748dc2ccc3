/*
 * Points the virtual camera on this object at the current car, once at start and again whenever
 * CarReference reports a change. Bind keeps nothing between calls: it reads the registry afresh,
 * picks the car or a named child, and writes both camera targets.
 */
#include "game/vehicle/CameraCarBinder.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/vehicle/CarReference.h"

namespace game
{

void CameraCarBinder::Reflect(engine::TypeBuilder<CameraCarBinder>& t)
{
    t.Name("game::CameraCarBinder").Base<engine::Component>().Requires<engine::VirtualCamera>();
    t.Field("childTargetName", &CameraCarBinder::childTargetName).Tooltip("path below the car; empty = car");
    t.Method("Bind", &CameraCarBinder::Bind);
}

void CameraCarBinder::OnCreate()
{
    vcam = GetComponent<engine::VirtualCamera>();
}

void CameraCarBinder::OnStart()
{
    // Binds before subscribing because the event reports only later changes, not a car that is
    // already set.
    Bind();
    if (CarReference* cars = CarReference::Instance.Get())
    {
        subscribed_ = cars;
        carChanged_ = cars->OnCarChanged.Add([this] { Bind(); });
    }
}

void CameraCarBinder::OnDestroy()
{
    if (CarReference* cars = subscribed_.Get())
        cars->OnCarChanged.Remove(carChanged_);
    subscribed_.Reset();
}

void CameraCarBinder::Bind()
{
    engine::VirtualCamera* camera = vcam.Get();
    const CarReference* cars = CarReference::Instance.Get();
    // With no camera, registry or car, the camera keeps the targets it had.
    if (!camera || !cars || !cars->Car)
        return;
    engine::Transform* target = cars->Car.Get();
    if (!childTargetName.empty())
        if (engine::Transform* child = target->Find(childTargetName))
            target = child;
    camera->follow = target;
    camera->lookAt = target;
}

}  // namespace game
