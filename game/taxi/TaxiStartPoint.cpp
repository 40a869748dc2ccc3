/*
 * Runs a taxi ride from pickup to reward. The passenger waits at the stand, moves to the car's
 * seat when the car enters this trigger, and is set down when the end point calls CompleteRide.
 * Two flags hold the progress: both false while waiting, passengerInCar during the ride,
 * rideCompleted afterwards. ResetRideState returns to waiting from any of these and also runs when
 * the menu or finish phase begins.
 */
#include "game/taxi/TaxiStartPoint.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/currency/CoinManager.h"
#include "game/run/GameManager.h"
#include "game/taxi/TaxiEndPoint.h"
#include "game/taxi/TaxiSeat.h"
#include "game/taxi/TaxiUIManager.h"
#include "game/vehicle/CarReference.h"

namespace game
{

namespace
{

// The parent is set before the pose, which is given in world terms, and before the scale, which is
// relative to that parent.
void Place(engine::Transform& passenger, engine::Transform* parent, const engine::Transform& at, float scale)
{
    passenger.SetParent(parent, true);
    passenger.SetPositionAndRotation(at.Position(), at.Rotation());
    passenger.SetLocalScale(engine::Vector3(scale, scale, scale));
    passenger.GetGameObject().SetActive(true);
}

}  // namespace

void TaxiStartPoint::Reflect(engine::TypeBuilder<TaxiStartPoint>& t)
{
    t.Name("game::TaxiStartPoint").Base<engine::Component>();
    t.Field("endPoint", &TaxiStartPoint::endPoint);
    t.Field("rideReward", &TaxiStartPoint::rideReward);
    t.Field("passengerTemplate", &TaxiStartPoint::passengerTemplate);
    t.Field("passengerStandPoint", &TaxiStartPoint::passengerStandPoint);
    t.Field("startVisual", &TaxiStartPoint::startVisual);
    t.Field("PassagerScale", &TaxiStartPoint::PassagerScale);
    t.Field("gpsTrackObject", &TaxiStartPoint::gpsTrackObject);
    t.Field("triggerAudioSource", &TaxiStartPoint::triggerAudioSource);
    t.Field("startPointEnterSound", &TaxiStartPoint::startPointEnterSound);
    t.Field("startPointEnterVolume", &TaxiStartPoint::startPointEnterVolume);
    t.Method("ResetRideState", &TaxiStartPoint::ResetRideState);
}

void TaxiStartPoint::MakeTrigger(engine::GameObject& object)
{
    if (engine::Collider* collider = object.GetComponent<engine::Collider>())
        collider->SetIsTrigger(true);
}

// With a registered car, only the hierarchy counts: the collider must sit on the car's transform
// or somewhere below it. The "Player" tag is used only when no car is registered, first on the
// attached rigid body's object and, failing a body, on the collider's own.
bool TaxiStartPoint::IsCarCollider(const engine::Collider* other)
{
    if (!other)
        return false;
    CarReference* cars = CarReference::Instance.Get();
    engine::Transform* car = cars ? cars->Car.Get() : nullptr;
    if (car)
    {
        for (const engine::Transform* t = &other->GetTransform(); t; t = t->Parent())
            if (t == car)
                return true;
        // There is no fallback to the tag here, so another object tagged "Player" does not count
        // while a car is registered.
        return false;
    }
    if (engine::RigidBody* body = other->AttachedRigidbody())
        return body->GetGameObject().CompareTag("Player");
    return other->GetGameObject().CompareTag("Player");
}

engine::GameObject* TaxiStartPoint::Passenger() const
{
    return passengerInstance.Get();
}

void TaxiStartPoint::OnCreate()
{
    MakeTrigger(GetGameObject());
    SpawnOrResetPassengerAtStart();
    if (TaxiEndPoint* end = endPoint.Get())
        end->Deactivate();
    ShowRouteGuide(false);
}

void TaxiStartPoint::OnReset()
{
    MakeTrigger(GetGameObject());
}

void TaxiStartPoint::OnEnable()
{
    if (GameManager* manager = GameManager::Instance.Get())
    {
        // The callbacks capture this, so the ids are kept for OnDisable to remove them. Without a
        // manager at this moment nothing is subscribed and the ids stay unchanged.
        menuListener = manager->onMenuEnter.AddListener([this] { ResetRideState(); });
        finishListener = manager->onFinishEnter.AddListener([this] { ResetRideState(); });
    }
}

void TaxiStartPoint::OnDisable()
{
    if (GameManager* manager = GameManager::Instance.Get())
    {
        if (menuListener != 0)
            manager->onMenuEnter.RemoveListener(menuListener);
        if (finishListener != 0)
            manager->onFinishEnter.RemoveListener(finishListener);
    }
    // Zero means no subscription, so a second disable removes nothing.
    menuListener = finishListener = 0;
}

// Creates the passenger on the first call and reuses the same one afterwards. With no template and
// no passenger it returns early, and OnTriggerEnter then ignores the car.
void TaxiStartPoint::SpawnOrResetPassengerAtStart()
{
    if (!passengerInstance)
    {
        if (!passengerTemplate)
            return;
        // Remembered because pickup moves the passenger under the seat; drop-off and reset need
        // this parent to take them out of the car again.
        passengerOriginalParent = GetTransform().Parent();
        passengerInstance = passengerTemplate->Instantiate(passengerOriginalParent.Get());
        if (!passengerInstance)
            return;
    }
    engine::Transform* stand = passengerStandPoint.Get();
    Place(passengerInstance->GetTransform(), passengerOriginalParent.Get(), stand ? *stand : GetTransform(),
          PassagerScale);
    passengerInCar = false;
    rideCompleted = false;
    if (engine::GameObject* visual = startVisual.Get())
        visual->SetActive(true);
}

// Searches the registered car first and otherwise the rigid body that entered, the same order of
// preference as IsCarCollider.
TaxiSeat* TaxiStartPoint::FindSeat(engine::Collider& other)
{
    CarReference* cars = CarReference::Instance.Get();
    if (engine::Transform* car = cars ? cars->Car.Get() : nullptr)
        return car->GetGameObject().GetComponentInChildren<TaxiSeat>(true);
    if (engine::RigidBody* body = other.AttachedRigidbody())
        return body->GetGameObject().GetComponentInChildren<TaxiSeat>(true);
    return nullptr;
}

void TaxiStartPoint::OnTriggerEnter(engine::Collider& other)
{
    // A finished ride stays finished until a reset, so driving through again starts nothing.
    // Without an end point there is no pickup, since the passenger could never be delivered.
    if (rideCompleted || passengerInCar || !passengerInstance || !endPoint || !IsCarCollider(&other))
        return;
    // If the car has no seat, nothing changes and the passenger keeps waiting.
    if (TaxiSeat* seat = FindSeat(other))
        PickUpPassenger(*seat);
}

void TaxiStartPoint::PickUpPassenger(TaxiSeat& seat)
{
    engine::GameObject* passenger = passengerInstance.Get();
    if (!passenger)
        return;
    passengerInCar = true;
    if (engine::AudioSource* source = triggerAudioSource.Get(); source && startPointEnterSound)
        source->PlayOneShot(startPointEnterSound, startPointEnterVolume);
    engine::Transform& body = passenger->GetTransform();
    // Once parented to the seat, a zero local position and identity rotation put the passenger
    // exactly on it, and they travel with the car.
    body.SetParent(&seat.GetTransform(), true);
    body.SetLocalPosition(engine::Vector3());
    body.SetLocalRotation(engine::Quaternion::Identity());
    body.SetLocalScale(engine::Vector3(seat.PassagerScale, seat.PassagerScale, seat.PassagerScale));
    passenger->SetActive(true);
    if (engine::GameObject* visual = startVisual.Get())
        visual->SetActive(false);
    // Passing this start point as owner lets the end point report back to the right ride.
    if (TaxiEndPoint* end = endPoint.Get())
        end->Activate(*this);
    ShowRouteGuide(true);
    engine::Log::Info("TaxiStartPoint: пассажир сел в машину ({0})", GetGameObject().Name());
}

// Accepts only this ride's own end point, and only while the passenger is in the car, so a
// repeated call after completion pays nothing.
void TaxiStartPoint::CompleteRide(TaxiEndPoint& end)
{
    if (rideCompleted || !passengerInCar || endPoint.Get() != &end)
        return;
    // Returns the passenger to the original parent so that they stay at the exit point when the
    // car drives on. If the passenger object is gone, the ride still completes and pays.
    if (engine::GameObject* passenger = passengerInstance.Get())
        Place(passenger->GetTransform(), passengerOriginalParent.Get(), end.ExitPoint(), PassagerScale);
    GiveRideReward();
    engine::Log::Info("TaxiStartPoint: поездка завершена, награда {0}", rideReward);
    passengerInCar = false;
    rideCompleted = true;
    end.Deactivate();
    ShowRouteGuide(false);
}

// A reward of zero or less adds no coins and shows no pop. Otherwise the two are independent: a
// missing coin manager does not prevent the display, nor the reverse.
void TaxiStartPoint::GiveRideReward()
{
    if (rideReward <= 0)
        return;
    if (CoinManager::Instance)
        CoinManager::Instance->AddCoins(rideReward);
    if (TaxiUIManager::Instance)
        TaxiUIManager::Instance->ShowRideReward(rideReward);
}

// Called mid-ride, it takes the passenger out of the seat and back to the stand without a reward,
// and disarms the end point so that the abandoned ride cannot be completed.
void TaxiStartPoint::ResetRideState()
{
    SpawnOrResetPassengerAtStart();
    if (TaxiEndPoint* end = endPoint.Get())
        end->Deactivate();
    ShowRouteGuide(false);
}

void TaxiStartPoint::ShowRouteGuide(bool shown)
{
    if (engine::GameObject* guide = gpsTrackObject.Get())
        guide->SetActive(shown);
}

}  // namespace game
