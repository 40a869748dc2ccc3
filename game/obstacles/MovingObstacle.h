// MovingObstacle: a walker that paces between two points on the ground; when the car touches it, it
// flies off with a physics fling and pays coins once per enable.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine
{
class Animator;
class AudioClip;
class AudioSource;
class Collider;
class RigidBody;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class MovingObstacle : public engine::Component
{
public:
    float moveSpeed = 2.0f;  // walking speed (m/s); 0 stands still and does not follow the ground
    engine::Ref<engine::Transform> startPoint;  // one end of the path (height ignored); none = own position
    engine::Ref<engine::Transform> endPoint;    // other end (height ignored); none = 10 m ahead
    float turnSpeed = 360.0f;                   // (degrees/s)
    float pauseAtPoint = 0.0f;                  // rest at each end (s); 0 = none

    engine::Ref<engine::Animator> animator;  // optional
    std::string walkParam = "Walk";          // bool parameter of the walk animation

    std::int32_t groundLayer = -1;    // layer mask of the ground (all layers)
    float raycastHeight = 5.0f;       // ground ray start above the walker (m)
    float raycastDistance = 15.0f;    // ground ray length (m)
    float groundOffset = 0.0f;        // height above the ground (m)
    float groundFollowSpeed = 10.0f;  // fraction of the height gap closed per second (1/s)

    bool flyAwayOnHit = true;
    std::int32_t carLayer = 0;     // layer mask of the car; 0 = never hit
    float flyUpForce = 15.0f;      // upward velocity change when hit (m/s)
    float flySideForce = 3.0f;     // random sideways spread of the fling (m/s)
    float flyTorque = 5.0f;        // random spin per axis (rad/s)
    float disableAfterFly = 3.0f;  // game time until the walker is switched off (s)
    engine::Ref<engine::AudioSource> hitAudioSource;
    std::shared_ptr<engine::AudioClip> hitSound;
    float hitVolume = 1.0f;

    int coinReward = 0;         // base coins, times the income multiplier
    bool spawnOnStart = false;  // start at the start point instead of a random point of the path

    bool IsFlying() const { return isFlying; }
    bool IsCollected() const { return collected; }
    bool IsPaused() const { return isPaused; }
    bool MovingToB() const { return movingToB; }

    void FlyAway();

    // coinReward x multiplier as one float product, to the nearest integer with halves to even.
    static int RewardFor(int coinReward, float incomeMultiplier);

    static void Reflect(engine::TypeBuilder<MovingObstacle>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Vector3 pointA;
    engine::Vector3 pointB;
    engine::Vector3 savedStartPos;
    engine::Quaternion savedStartRot;
    bool movingToB = false;
    bool isFlying = false;
    bool isPaused = false;
    float pauseTimer = 0.0f;
    engine::Ref<engine::RigidBody> rb;
    bool collected = false;
    engine::RoutineHandle switchOff;

    void SetWalking(bool walking);
    void FaceTowards(const engine::Vector3& target);
    void Walk(float dt);
    void FollowGround(float dt);
    void Freeze();
    engine::Routine SwitchOffAfterFlight();
};

}  // namespace game
