// DragToRotate: turns a preview model with horizontal drags, with inertia after release.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace engine
{
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class DragToRotate : public engine::Component,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler
{
public:
    engine::Ref<engine::Transform> target;           // the model to turn
    float rotationSpeed = 0.3f;                      // degrees per pixel of horizontal drag
    engine::Vector3 rotationAxis{0.0f, 1.0f, 0.0f};  // world axis
    bool useInertia = true;
    float inertiaDamping = 5.0f;  // share of the spin lost per second

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void ResetRotation();
    float Velocity() const { return velocity_; }

    static void Reflect(engine::TypeBuilder<DragToRotate>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    float velocity_ = 0.0f;  // (degrees per second)
    bool dragging_ = false;
    engine::Quaternion defaultRotation_;
    engine::ListenerId previewHook_ = 0;
};

}  // namespace game
