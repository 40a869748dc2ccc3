/*
 * Spins a model by pointer drags and lets the spin fade after release. OnDrag turns the target at
 * once and records the speed of that step; once OnEndDrag clears dragging_, OnUpdate carries the
 * speed on. A preview change in the skin manager restores the rotation captured in OnStart and
 * stops the spin.
 */
#include "game/skins/DragToRotate.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "game/skins/SkinManager.h"

namespace game
{

void DragToRotate::Reflect(engine::TypeBuilder<DragToRotate>& t)
{
    using C = DragToRotate;
    t.Name("game::DragToRotate").Base<engine::Component>();
    t.Field("target", &C::target).Tooltip("the model that turns");
    t.Field("rotationSpeed", &C::rotationSpeed);
    t.Field("rotationAxis", &C::rotationAxis);
    t.Field("useInertia", &C::useInertia).Tooltip("keeps turning after release");
    t.Field("inertiaDamping", &C::inertiaDamping);
}

void DragToRotate::OnStart()
{
    if (target)
        defaultRotation_ = target->Rotation();
    if (SkinManager* skins = SkinManager::Instance.Get())
        previewHook_ = skins->OnPreviewChanged.Add([this](int) { ResetRotation(); });
}

void DragToRotate::OnDestroy()
{
    if (SkinManager* skins = SkinManager::Instance.Get())
        skins->OnPreviewChanged.Remove(previewHook_);
}

void DragToRotate::ResetRotation()
{
    if (target)
        target->SetRotation(defaultRotation_);
    velocity_ = 0.0f;
}

void DragToRotate::OnBeginDrag(engine::PointerEventData&)
{
    dragging_ = true;
    velocity_ = 0.0f;
}

void DragToRotate::OnDrag(engine::PointerEventData& eventData)
{
    const float angle = rotationSpeed * -eventData.delta.x;
    // Multiplying on the left turns the model about the world axis, whatever its present tilt. At
    // speed 0.3, a 10 pixel drag to the right gives -3 degrees.
    if (target)
        target->SetRotation(engine::Quaternion::AngleAxis(angle, rotationAxis) * target->Rotation());
    // A frame of no real time would turn the spin into infinity and the rotation into NaN.
    const float dt = engine::Time::UnscaledDeltaTime();
    if (dt > 0.0f)
        velocity_ = angle / dt;
}

void DragToRotate::OnEndDrag(engine::PointerEventData&)
{
    dragging_ = false;
}

void DragToRotate::OnUpdate()
{
    if (!useInertia || dragging_ || std::fabs(velocity_) < 0.1f)
        return;
    const float dt = engine::Time::UnscaledDeltaTime();
    if (target)
        target->SetRotation(engine::Quaternion::AngleAxis(velocity_ * dt, rotationAxis) * target->Rotation());
    // At damping 5 and a 0.02 s frame the speed keeps 90 percent. The clamp makes a frame of 0.2 s
    // or longer stop the spin instead of reversing it.
    velocity_ *= 1.0f - engine::Mathf::Clamp01(inertiaDamping * dt);
}

}  // namespace game
