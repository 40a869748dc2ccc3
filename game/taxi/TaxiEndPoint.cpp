/*
 * Detects the car's arrival at the drop-off and hands the ride back to the start point that began
 * it. Activate stores that start point as owner and arms the trigger; Deactivate undoes both. The
 * ride's own rules and its reward stay with the owner, whose CompleteRide reads ExitPoint and then
 * deactivates this point.
 */
#include "game/taxi/TaxiEndPoint.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/taxi/TaxiStartPoint.h"

namespace game
{

void TaxiEndPoint::Reflect(engine::TypeBuilder<TaxiEndPoint>& t)
{
    t.Name("game::TaxiEndPoint").Base<engine::Component>();
    t.Field("endVisual", &TaxiEndPoint::endVisual);
    t.Field("passengerExitPoint", &TaxiEndPoint::passengerExitPoint);
    t.Field("triggerAudioSource", &TaxiEndPoint::triggerAudioSource);
    t.Field("endPointEnterSound", &TaxiEndPoint::endPointEnterSound);
    t.Field("endPointEnterVolume", &TaxiEndPoint::endPointEnterVolume);
}

TaxiStartPoint* TaxiEndPoint::Owner() const
{
    return ownerStartPoint.Get();
}

void TaxiEndPoint::OnCreate()
{
    // The collider must be a trigger for the car to drive through it and raise OnTriggerEnter.
    TaxiStartPoint::MakeTrigger(GetGameObject());
    // The point starts disarmed and hidden until a pickup activates it.
    Deactivate();
}

void TaxiEndPoint::OnReset()
{
    TaxiStartPoint::MakeTrigger(GetGameObject());
}

void TaxiEndPoint::Activate(TaxiStartPoint& owner)
{
    ownerStartPoint = &owner;
    isActive = true;
    if (engine::GameObject* visual = endVisual.Get())
        visual->SetActive(true);
}

void TaxiEndPoint::Deactivate()
{
    ownerStartPoint = nullptr;
    isActive = false;
    if (engine::GameObject* visual = endVisual.Get())
        visual->SetActive(false);
}

engine::Transform& TaxiEndPoint::ExitPoint()
{
    engine::Transform* exit = passengerExitPoint.Get();
    return exit ? *exit : GetTransform();
}

void TaxiEndPoint::OnTriggerEnter(engine::Collider& other)
{
    TaxiStartPoint* owner = ownerStartPoint.Get();
    // The trigger itself is not switched off between rides, so a car passing through without a
    // ride under way is turned away here.
    if (!isActive || !owner || !TaxiStartPoint::IsCarCollider(&other))
        return;
    if (engine::AudioSource* source = triggerAudioSource.Get(); source && endPointEnterSound)
        source->PlayOneShot(endPointEnterSound, endPointEnterVolume);
    // Comes last because CompleteRide can call Deactivate on this point, which clears the stored
    // owner.
    owner->CompleteRide(*this);
}

}  // namespace game
