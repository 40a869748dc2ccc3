// TaxiStartPoint: the pick-up trigger of a taxi ride. It owns the waiting passenger and the ride: pick up
// into the car's seat, drop off at its own end point for the reward, back to waiting at Menu and Finish.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
class AudioClip;
class AudioSource;
class Collider;
class GameObject;
class ObjectTemplate;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class TaxiEndPoint;
class TaxiSeat;

class TaxiStartPoint : public engine::Component
{
public:
    engine::Ref<TaxiEndPoint> endPoint;
    int rideReward = 250;  // coins paid at the drop-off (no income multiplier)
    std::shared_ptr<engine::ObjectTemplate> passengerTemplate;
    engine::Ref<engine::Transform> passengerStandPoint;  // where the passenger waits; none = this point
    engine::Ref<engine::GameObject> startVisual;         // marker shown while a passenger waits
    float PassagerScale = 1.0f;                          // uniform scale of the waiting passenger
    engine::Ref<engine::GameObject> gpsTrackObject;      // route guide shown during a ride
    engine::Ref<engine::AudioSource> triggerAudioSource;
    std::shared_ptr<engine::AudioClip> startPointEnterSound;
    float startPointEnterVolume = 1.0f;

    engine::GameObject* Passenger() const;
    bool PassengerInCar() const { return passengerInCar; }
    bool RideCompleted() const { return rideCompleted; }

    void SpawnOrResetPassengerAtStart();
    void PickUpPassenger(TaxiSeat& seat);
    void CompleteRide(TaxiEndPoint& end);  // ignored unless the passenger rides and end is this point's own
    void ResetRideState();

    // The registered car or a collider under it; without a registered car, a body or collider tagged
    // "Player".
    static bool IsCarCollider(const engine::Collider* other);
    static void MakeTrigger(engine::GameObject& object);

    static void Reflect(engine::TypeBuilder<TaxiStartPoint>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnReset() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::GameObject> passengerInstance;
    engine::Ref<engine::Transform> passengerOriginalParent;
    bool passengerInCar = false;
    bool rideCompleted = false;
    engine::ListenerId menuListener = 0;
    engine::ListenerId finishListener = 0;

    void GiveRideReward();
    void ShowRouteGuide(bool shown);
    static TaxiSeat* FindSeat(engine::Collider& other);
};

}  // namespace game
