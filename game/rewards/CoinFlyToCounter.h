// CoinFlyToCounter: takes over the live particles of a coin burst and flies them, one after another,
// from the world to the coin counter on screen, punching the counter at each arrival; then runs the
// caller's completion.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/Particle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/Tween.h"

namespace engine
{
class Camera;
class Canvas;
class ParticleSystem;
class RectTransform;
class Routine;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class CoinFlyToCounter : public engine::Component
{
public:
    static inline engine::Ref<CoinFlyToCounter> Instance;  // the last created instance

    engine::Ref<engine::RectTransform> coinCounterTarget;  // the coin counter on screen (required)
    engine::Ref<engine::Canvas> targetCanvas;              // the counter's canvas (optional)
    float initialDelay = 0.15f;                            // before the particles are taken over (s)
    float delayBetweenCoins = 0.04f;                       // start offset per particle index (s)
    float turnDuration = 0.25f;                            // turning to face the camera (s)
    float flyDuration = 0.7f;                              // flight (s)
    float bounceDuration = 0.15f;                          // hop before the flight (s)
    float bounceHeight = 0.3f;                             // height of the hop (world units)
    float arcStrength = 120.0f;                            // sideways bulge of the path (screen pixels)
    float arcRandomness = 0.5f;                            // spread of the bulge: times 1 -/+ this
    engine::EaseType flyEase = engine::EaseType::InBack;
    float targetDepth = 1.5f;  // distance from the camera of the flight's end (world units)
    engine::AnimationCurve scaleCurve =
        engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.3f);  // size over flight
    bool rotateToFaceCamera = true;
    engine::Vector2 targetPositionOffset;     // added to the counter's screen point (pixels)
    engine::Vector3 targetRotationOffset;     // applied after facing the camera (Euler degrees)
    float targetPunchScale = 0.15f;           // counter punch per arrival; 0 or less: none
    float targetPunchDuration = 0.2f;         // (s)
    engine::Ref<engine::Camera> worldCamera;  // the 3D camera; the main camera when not set

    // onComplete runs exactly once: at once when there is nothing to fly, else after the last coin
    // arrives, when the burst goes away mid-flight, or when this component does.
    void PlayFromParticles(engine::ParticleSystem* ps, std::function<void()> onComplete);
    bool IsAnimating() const { return isAnimating_; }

    static void Reflect(engine::TypeBuilder<CoinFlyToCounter>& t);

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct CoinState
    {
        engine::Vector3 startWorldPos;
        engine::Quaternion startRotation;
        float startSize = 0.0f;
        float delay = 0.0f;
        engine::Vector2 arcOffset;  // (screen pixels)
        bool active = false;
        bool done = false;
    };
    struct Flight
    {
        int id = 0;
        engine::Ref<engine::ParticleSystem> system;
        std::function<void()> onComplete;
    };
    engine::Routine FlyRoutine(int id, engine::Ref<engine::ParticleSystem> system);
    void Punch();
    void Complete(int id);
    void CompleteAll();

    bool isAnimating_ = false;
    engine::Tween activePunch_;
    std::vector<engine::Particle> particleBuffer_;  // shared by the flights: never held across a wait
    std::vector<Flight> pending_;
    int nextId_ = 0;
};

}  // namespace game
