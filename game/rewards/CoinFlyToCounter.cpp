#include "game/rewards/CoinFlyToCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace game
{

void CoinFlyToCounter::Reflect(engine::TypeBuilder<CoinFlyToCounter>& t)
{
    t.Name("game::CoinFlyToCounter").Base<engine::Component>();
    t.Field("coinCounterTarget", &CoinFlyToCounter::coinCounterTarget).Tooltip("the coin counter on screen");
    t.Field("initialDelay", &CoinFlyToCounter::initialDelay).Tooltip("before the take-over (s)");
    t.Field("delayBetweenCoins", &CoinFlyToCounter::delayBetweenCoins).Tooltip("start offset per coin (s)");
    t.Field("bounceDuration", &CoinFlyToCounter::bounceDuration);
    t.Field("flyDuration", &CoinFlyToCounter::flyDuration);
}

void CoinFlyToCounter::OnCreate()
{
    Instance = this;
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
    pending_.push_back({id, ps, std::move(onComplete)});
    // An inactive owner cannot run the flight; the payout must not wait on it.
    if (!StartRoutine(FlyRoutine(id)))
        Complete(id);
}

engine::Routine CoinFlyToCounter::FlyRoutine(int id)
{
    engine::Ref<engine::ParticleSystem> system;
    for (const Flight& flight : pending_)
        if (flight.id == id)
            system = flight.system;
    if (system)
        system->Stop(true, engine::ParticleSystem::StopBehavior::StopEmitting);
    co_await engine::WaitSeconds{initialDelay};
    const int count = system ? system->ParticleCount() : 0;
    // The last coin starts (count - 1) offsets after the first, hops, then flies.
    if (count > 0)
        co_await engine::WaitSeconds{delayBetweenCoins * static_cast<float>(count - 1) + bounceDuration +
                                     flyDuration};
    if (system)
        system->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    Complete(id);
}

void CoinFlyToCounter::Complete(int id)
{
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
        if (it->id == id)
        {
            std::function<void()> onComplete = std::move(it->onComplete);
            pending_.erase(it);
            if (onComplete)
                onComplete();
            return;
        }
}

void CoinFlyToCounter::CompleteAll()
{
    std::vector<Flight> flights = std::move(pending_);
    pending_.clear();
    for (Flight& flight : flights)
        if (flight.onComplete)
            flight.onComplete();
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
