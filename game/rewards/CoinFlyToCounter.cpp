/*
 * Flies a particle burst to a UI counter by halting the particles and rewriting their position and
 * size each frame. PlayFromParticles files the callback in pending_ under an id and starts
 * FlyRoutine, which records the coins after a short delay and then moves them along a curve in
 * screen space. Complete and CompleteAll take a callback out of pending_ before running it, so it
 * cannot run twice. Flights share particleBuffer_, so each one refills it after a wait.
 */
#include "game/rewards/CoinFlyToCounter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Random.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game
{

void CoinFlyToCounter::Reflect(engine::TypeBuilder<CoinFlyToCounter>& t)
{
    using C = CoinFlyToCounter;
    t.Name("game::CoinFlyToCounter").Base<engine::Component>();
    t.Field("coinCounterTarget", &C::coinCounterTarget);
    t.Field("targetCanvas", &C::targetCanvas);
    t.Field("initialDelay", &C::initialDelay);
    t.Field("delayBetweenCoins", &C::delayBetweenCoins);
    t.Field("turnDuration", &C::turnDuration);
    t.Field("flyDuration", &C::flyDuration);
    t.Field("bounceDuration", &C::bounceDuration);
    t.Field("bounceHeight", &C::bounceHeight);
    t.Field("arcStrength", &C::arcStrength);
    t.Field("arcRandomness", &C::arcRandomness);
    t.Field("flyEase", &C::flyEase).Tooltip("easing of the flight");
    t.Field("targetDepth", &C::targetDepth);
    t.Field("scaleCurve", &C::scaleCurve);
    t.Field("rotateToFaceCamera", &C::rotateToFaceCamera).Tooltip("coins turn toward the camera");
    t.Field("targetPositionOffset", &C::targetPositionOffset);
    t.Field("targetRotationOffset", &C::targetRotationOffset);
    t.Field("targetPunchScale", &C::targetPunchScale);
    t.Field("targetPunchDuration", &C::targetPunchDuration);
    t.Field("worldCamera", &C::worldCamera);
}

void CoinFlyToCounter::OnCreate()
{
    Instance = this;
    if (!worldCamera)
        worldCamera = engine::Camera::Main();
}

void CoinFlyToCounter::PlayFromParticles(engine::ParticleSystem* ps, std::function<void()> onComplete)
{
    if (!ps || !coinCounterTarget)
    {
        if (onComplete)
            onComplete();
        return;
    }
    const int id = ++nextId_;
    // Filed before the routine starts, so that Complete finds the entry even when the start fails.
    pending_.push_back({id, ps, std::move(onComplete)});
    // An inactive owner cannot run the flight; the payout must not wait on it.
    if (!StartRoutine(FlyRoutine(id, ps)))
        Complete(id);
}

engine::Routine CoinFlyToCounter::FlyRoutine(int id, engine::Ref<engine::ParticleSystem> system)
{
    isAnimating_ = true;
    if (!worldCamera)
        worldCamera = engine::Camera::Main();
    // Only emission stops; the coins already out keep spreading during initialDelay and are
    // recorded where they are after it.
    system->Stop(true, engine::ParticleSystem::StopBehavior::StopEmitting);
    co_await engine::WaitSeconds{initialDelay};

    std::vector<CoinState> coins;
    if (system && worldCamera)
    {
        const int capacity = std::max(system->maxParticles, system->ParticleCount());
        if (static_cast<int>(particleBuffer_.size()) < capacity)
            particleBuffer_.resize(static_cast<size_t>(capacity));
        const int count = system->GetParticles(particleBuffer_);
        const bool world = system->simulationSpace == engine::ParticleSystem::SimulationSpace::World;
        engine::Transform& space = system->GetTransform();
        for (int i = 0; i < count; ++i)
        {
            engine::Particle& p = particleBuffer_[static_cast<size_t>(i)];
            CoinState coin;
            // Start points are kept in world space; particles simulated in local space are
            // converted here and back again when written.
            coin.startWorldPos = world ? p.position : space.TransformPoint(p.position);
            const float theta = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
            // With arcStrength 120 and arcRandomness 0.5 the factor lies between 0.5 and 1.5, so
            // the offset is 60 to 180 pixels long, in a random direction.
            const float magnitude =
                arcStrength * engine::Random::Range(1.0f - arcRandomness, 1.0f + arcRandomness);
            coin.arcOffset = {std::cos(theta) * magnitude, std::sin(theta) * magnitude};
            coin.startRotation = engine::Quaternion::Euler(p.rotation);
            coin.startSize = p.startSize;
            coin.delay = delayBetweenCoins * static_cast<float>(i);
            coin.active = true;
            coins.push_back(coin);
            // The long lifetime and zero velocities keep the particle system from ending or moving
            // a coin while the routine steers it.
            p.remainingLifetime = 999.0f;
            p.velocity = {};
            p.angularVelocity = {};
        }
        system->SetParticles(particleBuffer_, count);
    }

    float elapsed = 0.0f;
    size_t doneCount = 0;
    const size_t activeCount = coins.size();
    // Ends when every coin still alive has landed; a coin that died mid-flight never lands.
    while (doneCount < activeCount)
    {
        co_await engine::WaitFrame{};
        // These objects may have gone during the wait; leaving the loop still reaches Complete, so
        // the callback runs.
        if (!system || !worldCamera || !coinCounterTarget)
            break;
        elapsed += engine::Time::DeltaTime();
        const int live = system->GetParticles(particleBuffer_);
        if (live <= 0)
            break;
        const bool world = system->simulationSpace == engine::ParticleSystem::SimulationSpace::World;
        engine::Transform& space = system->GetTransform();
        engine::Transform& cam = worldCamera->GetTransform();
        const engine::Vector2 target = coinCounterTarget->ScreenPoint() + targetPositionOffset;
        // The coin looks against the camera's forward direction, toward the viewer. The offset is
        // multiplied on the right, so it turns the coin about its own axes.
        engine::Quaternion face = engine::Quaternion::LookRotation(-cam.Forward(), cam.Up()) *
                                  engine::Quaternion::Euler(targetRotationOffset);
        if (!world)
            face = engine::Quaternion::Inverse(space.Rotation()) * face;
        const engine::Vector3 bounceDir = cam.Up();

        const size_t n = std::min(static_cast<size_t>(live), coins.size());
        // Counts unfinished coins that still have a particle; at zero the loop ends, even if
        // doneCount never reaches activeCount.
        size_t pendingLive = 0;
        for (size_t i = 0; i < n; ++i)
        {
            CoinState& coin = coins[i];
            engine::Particle& p = particleBuffer_[i];
            if (!coin.active || coin.done)
                continue;
            ++pendingLive;
            const float t = elapsed - coin.delay;
            engine::Vector3 worldPos = coin.startWorldPos;
            if (t < 0.0f)
            {
                p.velocity = {};
            }
            else
            {
                if (rotateToFaceCamera)
                {
                    const float k = engine::Mathf::Clamp01(turnDuration > 0.0f ? t / turnDuration : 1.0f);
                    p.rotation = engine::Quaternion::Slerp(coin.startRotation, face, k).EulerAngles();
                }
                if (t < bounceDuration)
                {
                    const float s = t / bounceDuration;
                    // The hop is a parabola, 0 at s = 0 and s = 1. At s = 0.5 the factor 4 * 0.5 *
                    // 0.5 is 1, which gives the full bounceHeight, and the flight begins where the
                    // hop ends.
                    worldPos = coin.startWorldPos + bounceDir * (4.0f * s * (1.0f - s) * bounceHeight);
                    p.startSize = coin.startSize;
                }
                else
                {
                    // u is plain time and decides size and arrival, while e is eased and decides
                    // position. With the default durations, t = 0.5 gives u = (0.5 - 0.15) / 0.7 =
                    // 0.5.
                    const float u = engine::Mathf::Clamp01(
                        flyDuration > 0.0f ? (t - bounceDuration) / flyDuration : 1.0f);
                    const float e = engine::Ease::Evaluate(flyEase, u);
                    const engine::Vector3 p0 = worldCamera->WorldToScreenPoint(coin.startWorldPos);
                    const engine::Vector2 from{p0.x, p0.y};
                    const engine::Vector2 control = (from + target) * 0.5f + coin.arcOffset;
                    // Weights of a quadratic Bezier curve; they add up to 1. At e = 0.5 they are
                    // 0.25, 0.5 and 0.25, which puts the coin half of arcOffset away from the
                    // midpoint of the straight line.
                    const float a = (1.0f - e) * (1.0f - e), b = 2.0f * e * (1.0f - e), c = e * e;
                    const engine::Vector2 screen = from * a + control * b + target * c;
                    // The middle depth is the average of both ends, so depth changes in a straight
                    // line with e, from p0.z to targetDepth.
                    const float depth = a * p0.z + b * (p0.z + targetDepth) * 0.5f + c * targetDepth;
                    worldPos = worldCamera->ScreenToWorldPoint({screen.x, screen.y, depth});
                    p.startSize = coin.startSize * scaleCurve.Evaluate(u);
                    if (u >= 1.0f)
                    {
                        coin.done = true;
                        // Size 0 hides the landed coin but leaves its particle in place, so the
                        // other coins keep their indexes.
                        p.startSize = 0.0f;
                        ++doneCount;
                        Punch();
                    }
                }
            }
            p.position = world ? worldPos : space.InverseTransformPoint(worldPos);
        }
        system->SetParticles(particleBuffer_, live);
        if (pendingLive == 0)
            break;
    }

    if (system)
        system->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    Complete(id);
}

void CoinFlyToCounter::Punch()
{
    if (targetPunchScale <= 0.0f || !coinCounterTarget)
        return;
    activePunch_.Kill();
    // A punch killed halfway leaves the counter at an in-between scale; resetting it stops quick
    // arrivals from adding up.
    coinCounterTarget->GetTransform().SetLocalScale(engine::Vector3::One());
    activePunch_ =
        engine::Tweens::PunchScale(coinCounterTarget->GetTransform(),
                                   engine::Vector3::One() * targetPunchScale, targetPunchDuration, 1, 0.5f);
}

void CoinFlyToCounter::Complete(int id)
{
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
        if (it->id == id)
        {
            // Moved out and erased before the call, because the callback may start another flight
            // and change pending_ under the iterator.
            std::function<void()> onComplete = std::move(it->onComplete);
            pending_.erase(it);
            // The first flight to finish clears the flag, as the shared flag has always done.
            isAnimating_ = false;
            if (onComplete)
                onComplete();
            return;
        }
}

void CoinFlyToCounter::CompleteAll()
{
    // The whole list is taken first, so a callback can add a new flight without disturbing this
    // loop. When OnDestroy follows OnDisable, flights already completed are no longer in the list.
    std::vector<Flight> flights = std::move(pending_);
    pending_.clear();
    isAnimating_ = false;
    for (Flight& flight : flights)
    {
        if (flight.system)
            flight.system->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        if (flight.onComplete)
            flight.onComplete();
    }
}

void CoinFlyToCounter::OnDisable()
{
    // Leaving the hierarchy ends the routines; the callers' completions still run.
    CompleteAll();
}

void CoinFlyToCounter::OnDestroy()
{
    CompleteAll();
}

}  // namespace game
