/*
 * Runs a walker that paces a flat path by writing its transform, then hands it to physics when it
 * is hit. OnEnable builds the path, places the walker and freezes a body if there is one; OnUpdate
 * walks or pauses, then settles the height. A trigger from a masked layer, or a direct call,
 * enters FlyAway, which sets isFlying so that OnUpdate stands back, pays, releases the body and
 * starts the switch-off timer. OnDisable cancels the timer and restores the pose saved by
 * OnEnable, so that the object can be enabled again.
 */
#include "game/obstacles/MovingObstacle.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/currency/CoinManager.h"
#include "game/haptics/VibrationManager.h"
#include "game/upgrades/UpgradeManager.h"

namespace game
{

namespace
{

// Drops the height, so that distances and headings are measured in the ground plane and slopes do
// not affect arrival.
engine::Vector3 Flat(const engine::Vector3& v)
{
    return {v.x, 0.0f, v.z};
}

}  // namespace

void MovingObstacle::Reflect(engine::TypeBuilder<MovingObstacle>& t)
{
    t.Name("game::MovingObstacle").Base<engine::Component>();
    t.Field("moveSpeed", &MovingObstacle::moveSpeed);
    t.Field("startPoint", &MovingObstacle::startPoint);
    t.Field("endPoint", &MovingObstacle::endPoint);
    t.Field("turnSpeed", &MovingObstacle::turnSpeed);
    t.Field("pauseAtPoint", &MovingObstacle::pauseAtPoint);
    t.Field("animator", &MovingObstacle::animator);
    t.Field("walkParam", &MovingObstacle::walkParam);
    t.Field("groundLayer", &MovingObstacle::groundLayer).LayerMask();
    t.Field("raycastHeight", &MovingObstacle::raycastHeight);
    t.Field("raycastDistance", &MovingObstacle::raycastDistance);
    t.Field("groundOffset", &MovingObstacle::groundOffset);
    t.Field("groundFollowSpeed", &MovingObstacle::groundFollowSpeed);
    t.Field("flyAwayOnHit", &MovingObstacle::flyAwayOnHit);
    t.Field("carLayer", &MovingObstacle::carLayer).LayerMask();
    t.Field("flyUpForce", &MovingObstacle::flyUpForce);
    t.Field("flySideForce", &MovingObstacle::flySideForce);
    t.Field("flyTorque", &MovingObstacle::flyTorque);
    t.Field("disableAfterFly", &MovingObstacle::disableAfterFly);
    t.Field("hitAudioSource", &MovingObstacle::hitAudioSource);
    t.Field("hitSound", &MovingObstacle::hitSound);
    t.Field("hitVolume", &MovingObstacle::hitVolume);
    t.Field("coinReward", &MovingObstacle::coinReward);
    t.Field("spawnOnStart", &MovingObstacle::spawnOnStart);
    t.Method("FlyAway", &MovingObstacle::FlyAway);
}

int MovingObstacle::RewardFor(int reward, float incomeMultiplier)
{
    const float product = static_cast<float>(reward) * incomeMultiplier;
    // For example, 5 x 1.5 = 7.5 pays 8, while 3 x 1.5 = 4.5 pays 4.
    return engine::Mathf::RoundToInt(product);  // nearbyint: halves go to the even neighbour
}

void MovingObstacle::OnEnable()
{
    engine::Transform& self = GetTransform();
    // Saved before the walker is placed on the path, because OnDisable returns it here; without a
    // startPoint, this is also where pointA comes from on the next enable.
    savedStartPos = self.Position();
    savedStartRot = self.Rotation();
    isPaused = false;
    pauseTimer = 0.0f;
    isFlying = false;
    collected = false;

    pointA = Flat(startPoint ? startPoint->Position() : self.Position());
    // The fallback end lies 10 m along world z, whichever way the walker faces.
    pointB = endPoint ? Flat(endPoint->Position()) : pointA + engine::Vector3(0.0f, 0.0f, 10.0f);

    const float t = spawnOnStart ? 0.0f : engine::Random::Value();
    engine::Vector3 placed = engine::Vector3::LerpUnclamped(pointA, pointB, t);
    // The path points have no height, so the walker keeps its own unless the ray finds ground.
    // That ray covers heights from 100 down to -100.
    placed.y = self.Position().y;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(engine::Vector3(placed.x, 100.0f, placed.z),
                                 engine::Vector3(0.0f, -1.0f, 0.0f), hit, 200.0f, groundLayer))
        placed.y = hit.point.y + groundOffset;
    self.SetPosition(placed);

    movingToB = engine::Random::Value() > 0.5f;
    if (moveSpeed > 0.0f)
        FaceTowards(movingToB ? pointB : pointA);
    SetWalking(moveSpeed > 0.0f);

    if (engine::RigidBody* body = GetComponent<engine::RigidBody>())
    {
        rb = body;
        Freeze();
    }
}

void MovingObstacle::OnDisable()
{
    StopRoutine(switchOff);
    isFlying = false;
    collected = false;
    GetTransform().SetPositionAndRotation(savedStartPos, savedStartRot);
    if (rb)
        Freeze();
}

// Stops the body and makes it kinematic, so that physics does not compete with the transform
// writes while walking. It uses rb unchecked, so callers test it first.
void MovingObstacle::Freeze()
{
    rb->SetIsKinematic(true);
    rb->SetVelocity(engine::Vector3());
    rb->SetAngularVelocity(engine::Vector3());
}

void MovingObstacle::SetWalking(bool walking)
{
    if (engine::Animator* a = animator.Get())
        a->SetBool(walkParam, walking);
}

void MovingObstacle::FaceTowards(const engine::Vector3& target)
{
    const engine::Vector3 d = Flat(target - GetTransform().Position());
    // Below 1 mm there is no usable heading, so the rotation is kept. This happens when
    // spawnOnStart puts the walker on pointA and pointA is also its target.
    if (d.SqrMagnitude() > 1e-6f)
        GetTransform().SetRotation(engine::Quaternion::LookRotation(d));
}

void MovingObstacle::OnUpdate()
{
    if (isFlying || moveSpeed <= 0.0f)
        return;
    const float dt = engine::Time::DeltaTime();
    if (isPaused)
    {
        pauseTimer -= dt;
        if (pauseTimer <= 0.0f)
        {
            isPaused = false;
            SetWalking(true);
        }
    }
    else
    {
        Walk(dt);
    }
    // Also runs during a pause, so a resting walker still settles onto the ground.
    FollowGround(dt);
}

void MovingObstacle::Walk(float dt)
{
    engine::Transform& self = GetTransform();
    const engine::Vector3 target = movingToB ? pointB : pointA;
    const engine::Vector3 here = self.Position();
    const engine::Vector3 d = Flat(target - here);
    const float distance = d.Magnitude();
    // Turning round takes the whole frame: the walker does not move until the next update, or
    // until the pause is over. Past this check the distance is at least 0.1, so the division below
    // never meets zero.
    if (distance < 0.1f)
    {
        movingToB = !movingToB;
        if (pauseAtPoint > 0.0f)
        {
            isPaused = true;
            pauseTimer = pauseAtPoint;
            SetWalking(false);
        }
        return;
    }
    const engine::Vector3 dir = d / distance;
    // The step is capped at the remaining distance, so a long frame lands on the target instead of
    // passing it. At 2 m/s and 0.02 s the step is 0.04 m.
    self.SetPosition(here + dir * std::min(distance, moveSpeed * dt));
    const engine::Quaternion facing = engine::Quaternion::LookRotation(dir);
    self.SetRotation(engine::Quaternion::RotateTowards(self.Rotation(), facing, turnSpeed * dt));
}

void MovingObstacle::FollowGround(float dt)
{
    engine::Transform& self = GetTransform();
    engine::Vector3 p = self.Position();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(p + engine::Vector3(0.0f, raycastHeight, 0.0f),
                                  engine::Vector3(0.0f, -1.0f, 0.0f), hit, raycastDistance, groundLayer))
        return;
    // At speed 10, a 0.02 s frame closes a fifth of the gap. From 0.1 s on, the clamp puts the
    // walker right on the ground instead of beyond it.
    p.y =
        engine::Mathf::Lerp(p.y, hit.point.y + groundOffset, engine::Mathf::Clamp01(dt * groundFollowSpeed));
    self.SetPosition(p);
}

void MovingObstacle::OnTriggerEnter(engine::Collider& other)
{
    if (!flyAwayOnHit || isFlying)
        return;
    const int layer = other.GetGameObject().Layer();
    // Each layer is one bit of the mask: layer 8 matches when carLayer contains 256. The unsigned
    // cast keeps a mask with the top bit set well behaved under the shift.
    if ((static_cast<std::uint32_t>(carLayer) >> layer) & 1u)
        FlyAway();
}

void MovingObstacle::FlyAway()
{
    // Set first, since it stops OnUpdate from moving the walker and OnTriggerEnter from starting a
    // second fling.
    isFlying = true;
    SetWalking(false);

    if (!collected && coinReward > 0)
    {
        // FlyAway can also be called directly while the walker is flying; this flag keeps such a
        // call from paying again until the next enable or disable clears it.
        collected = true;
        const float multiplier =
            UpgradeManager::Instance ? UpgradeManager::Instance->CurrentIncomeMultiplier() : 1.0f;
        const int amount = RewardFor(coinReward, multiplier);
        if (amount > 0 && CoinManager::Instance)
            CoinManager::Instance->AddCoinsWithPopup(amount, GetTransform().Position());
        engine::Log::Info("MovingObstacle: {0} сбит, награда {1}", GetGameObject().Name(), amount);
    }

    if (VibrationManager::Instance)
        VibrationManager::Instance->PlayLight();
    if (engine::AudioSource* source = hitAudioSource.Get(); source && hitSound)
        source->PlayOneShot(hitSound, hitVolume);

    // A walker without a body gets one at its first hit and keeps it in rb, so OnDisable can
    // freeze it.
    if (!rb)
        rb = GetGameObject().GetOrAddComponent<engine::RigidBody>();
    rb->SetIsKinematic(false);
    rb->SetInterpolation(engine::RigidBodyInterpolation::Interpolate);
    const float sideX = engine::Random::Range(-flySideForce, flySideForce);
    const float sideZ = engine::Random::Range(-flySideForce, flySideForce);
    // VelocityChange ignores mass, so the same settings fling light and heavy walkers equally
    // fast.
    rb->AddForce(engine::Vector3(sideX, flyUpForce, sideZ), engine::ForceMode::VelocityChange);
    const float spinX = engine::Random::Range(-flyTorque, flyTorque);
    const float spinY = engine::Random::Range(-flyTorque, flyTorque);
    const float spinZ = engine::Random::Range(-flyTorque, flyTorque);
    rb->AddTorque(engine::Vector3(spinX, spinY, spinZ), engine::ForceMode::VelocityChange);

    // A repeated call restarts the countdown, so an earlier timer cannot cut the new flight short.
    StopRoutine(switchOff);
    switchOff = StartRoutine(SwitchOffAfterFlight());
}

engine::Routine MovingObstacle::SwitchOffAfterFlight()
{
    co_await engine::WaitSeconds{disableAfterFly};
    GetGameObject().SetActive(false);
}

}  // namespace game
