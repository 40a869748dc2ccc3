// CoinFlyToCounter: flies the coins of a burst to the coin counter and then runs the caller's completion.
// For now the coins are not steered: the burst is held as long as the flight would take, then cleared.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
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
    float initialDelay = 0.15f;                            // before the particles are taken over (s)
    float delayBetweenCoins = 0.04f;                       // start offset per particle index (s)
    float bounceDuration = 0.15f;                          // hop before the flight (s)
    float flyDuration = 0.7f;                              // flight (s)

    // onComplete always runs: at once when there is nothing to fly, else after the last coin arrives,
    // or when this component goes away mid-flight.
    void PlayFromParticles(engine::ParticleSystem* ps, std::function<void()> onComplete);
    bool IsAnimating() const { return !pending_.empty(); }

    static void Reflect(engine::TypeBuilder<CoinFlyToCounter>& t);

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Flight
    {
        int id = 0;
        engine::Ref<engine::ParticleSystem> system;
        std::function<void()> onComplete;
    };
    engine::Routine FlyRoutine(int id);
    void Complete(int id);
    void CompleteAll();

    std::vector<Flight> pending_;
    int nextId_ = 0;
};

}  // namespace game
