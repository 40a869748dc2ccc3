/*
 * Keeps a static list of markers and has them re-evaluate themselves when a car, rope or income
 * level changes. Markers come and go through static calls that need no manager; the instance only
 * supplies the triggers, subscribing at start and unsubscribing at destruction. The first instance
 * takes the Instance slot, and a later one flags itself so that its own start and destruction
 * leave the shared state alone.
 */
#include "game/upgrades/LevelUnlockManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/upgrades/LevelUnlockSelf.h"
#include "game/upgrades/UpgradeManager.h"

namespace game
{

void LevelUnlockManager::Reflect(engine::TypeBuilder<LevelUnlockManager>& t)
{
    t.Name("game::LevelUnlockManager").Base<engine::Component>();
}

void LevelUnlockManager::Register(LevelUnlockSelf* marker)
{
    if (!marker)
        return;
    const bool known =
        std::any_of(registeredObjects_.begin(), registeredObjects_.end(),
                    [marker](const engine::Ref<LevelUnlockSelf>& r) { return r.Get() == marker; });
    if (!known)
        registeredObjects_.emplace_back(marker);
}

void LevelUnlockManager::Unregister(LevelUnlockSelf* marker)
{
    std::erase_if(registeredObjects_,
                  [marker](const engine::Ref<LevelUnlockSelf>& r) { return r.Get() == marker; });
}

void LevelUnlockManager::CheckAll()
{
    // Backwards, so that dropping a destroyed marker keeps the walk valid.
    for (size_t i = registeredObjects_.size(); i-- > 0;)
    {
        // If the check at index 4 of five markers removes three, two are left: indices 3 and 2 are
        // skipped and the walk goes on at 1.
        if (i >= registeredObjects_.size())
            continue;  // a check destroyed later markers
        if (LevelUnlockSelf* marker = registeredObjects_[i].Get())
            marker->CheckAndUpdate();
        else
            registeredObjects_.erase(registeredObjects_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void LevelUnlockManager::OnCreate()
{
    if (Instance && Instance.Get() != this)
    {
        // OnStart and OnDestroy may still run on the duplicate, and this flag makes them do
        // nothing.
        duplicate_ = true;
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
}

void LevelUnlockManager::OnStart()
{
    if (duplicate_)
        return;
    if (UpgradeManager* upgrades = UpgradeManager::Instance.Get())
    {
        upgrades_ = upgrades;
        carHook_ = upgrades->OnCarLevelChanged.Add([](int) { CheckAll(); });
        ropeHook_ = upgrades->OnRopeLevelChanged.Add([](int) { CheckAll(); });
        incomeHook_ = upgrades->OnIncomeLevelChanged.Add([](int) { CheckAll(); });
    }
    // Brings markers that registered before this start up to the present levels.
    CheckAll();
}

void LevelUnlockManager::OnDestroy()
{
    if (duplicate_)
        return;
    if (UpgradeManager* upgrades = upgrades_.Get())
    {
        upgrades->OnCarLevelChanged.Remove(carHook_);
        upgrades->OnRopeLevelChanged.Remove(ropeHook_);
        upgrades->OnIncomeLevelChanged.Remove(incomeHook_);
    }
    if (Instance.Get() == this)
        Instance = nullptr;
}

}  // namespace game
