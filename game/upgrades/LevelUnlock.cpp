/*
 * Shows and hides scene objects by the level of one upgrade track. At start it listens to the four
 * tracks and applies the present level. Each later change re-reads its own track and looks for
 * newly crossed steps: one with an effect starts a showcase that applies the steps on its way,
 * otherwise they are applied at once. previousLevel separates a new crossing from a level already
 * handled.
 */
#include "game/upgrades/LevelUnlock.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/haptics/VibrationManager.h"
#include "game/upgrades/UpgradeManager.h"

namespace game
{

void LevelObjects::Reflect(engine::TypeBuilder<LevelObjects>& t)
{
    t.Name("game::LevelObjects");
    t.Field("level", &LevelObjects::level);
    t.Field("objectsToEnable", &LevelObjects::objectsToEnable);
    t.Field("objectsToDisable", &LevelObjects::objectsToDisable);
    t.Field("upgradeEffect", &LevelObjects::upgradeEffect);
}

void LevelUnlock::Reflect(engine::TypeBuilder<LevelUnlock>& t)
{
    t.Name("game::LevelUnlock").Base<engine::Component>();
    t.Field("unlockType", &LevelUnlock::unlockType);
    t.Field("unlocks", &LevelUnlock::unlocks);
    t.Field("hideOnShowcase", &LevelUnlock::hideOnShowcase);
    t.Field("upgradeAudioSource", &LevelUnlock::upgradeAudioSource);
    t.Field("showcaseStartSound", &LevelUnlock::showcaseStartSound);
    t.Field("showcaseStartVolume", &LevelUnlock::showcaseStartVolume);
    t.Field("upgradeSound", &LevelUnlock::upgradeSound);
    t.Field("upgradeSoundVolume", &LevelUnlock::upgradeSoundVolume);
    t.Field("previousLevel", &LevelUnlock::previousLevel);
    t.Command("Force Update", &LevelUnlock::ForceUpdate);
}

int LevelUnlock::GetCurrentLevel() const
{
    const UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    if (!upgrades)
        return 1;
    switch (unlockType)
    {
        case UnlockType::Car:
            return upgrades->CarLevel();
        case UnlockType::Rope:
            return upgrades->RopeLevel();
        case UnlockType::Income:
            return upgrades->IncomeLevel();
        case UnlockType::Turbine:
            return upgrades->TurbineLevel();
    }
    return 1;
}

void LevelUnlock::ApplyAll(bool /*playEffects*/)
{
    const int level = GetCurrentLevel();
    // Entries are written in list order, so the last one wins for a shared object. If a level 2
    // entry enables it and a later level 5 entry disables it, it is visible at level 3 and hidden
    // at level 6.
    for (const LevelObjects& entry : unlocks)
    {
        const bool reached = level >= entry.level;
        for (const auto& object : entry.objectsToEnable)
            if (object)
                object->SetActive(reached);
        if (reached)
            for (const auto& object : entry.objectsToDisable)
                if (object)
                    object->SetActive(false);
    }
}

void LevelUnlock::OnLevelChanged(int /*newLevel*/)
{
    const int level = GetCurrentLevel();
    const LevelObjects* crossed = nullptr;
    // The lower bound is excluded and the upper included: going from 3 to 5 crosses steps 4 and 5,
    // not 3. A change on another track leaves this level as it was, so nothing is crossed.
    for (const LevelObjects& entry : unlocks)
        if (previousLevel < entry.level && entry.level <= level)
            crossed = &entry;  // list order decides, not the highest level
    // Stored before the showcase starts, so another event during it does not find the same step
    // again.
    previousLevel = level;
    if (crossed && crossed->upgradeEffect.HasEffect())
    {
        // The stopped showcase restores its camera and menu before the new one hides the menu again.
        StopRoutine(showcase_);
        // The effect goes in by value, because the coroutine keeps using it over later frames.
        showcase_ = StartRoutine(PlayShowcase(crossed->upgradeEffect));
    }
    else
        ApplyAll();
}

engine::Routine LevelUnlock::PlayShowcase(UpgradeEffect effect)
{
    co_await UpgradeEffect::Play(
        std::move(effect),
        [this]
        {
            ApplyAll();
            PlayOnce(upgradeSound, upgradeSoundVolume);
            VibrationManager::PlaySuccess();
        },
        hideOnShowcase, [this] { PlayOnce(showcaseStartSound, showcaseStartVolume); });
    // Reached when the showcase runs to its end; a stopped one has its handle replaced in
    // OnLevelChanged.
    showcase_.Reset();
}

void LevelUnlock::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume)
{
    if (engine::AudioSource* source = upgradeAudioSource.Get(); source && clip)
        source->PlayOneShot(clip, volume);
}

void LevelUnlock::OnStart()
{
    if (UpgradeManager* upgrades = UpgradeManager::Instance.Get())
    {
        upgrades_ = upgrades;
        auto listen = [this](int level)
        {
            OnLevelChanged(level);
        };
        carHook_ = upgrades->OnCarLevelChanged.Add(listen);
        ropeHook_ = upgrades->OnRopeLevelChanged.Add(listen);
        incomeHook_ = upgrades->OnIncomeLevelChanged.Add(listen);
        turbineHook_ = upgrades->OnTurbineLevelChanged.Add(listen);
    }
    // Taken before any later change can arrive, so steps already reached at start are applied
    // without their showcases.
    previousLevel = GetCurrentLevel();
    ApplyAll();
}

void LevelUnlock::OnDestroy()
{
    // Uses the manager the listeners were added to, not the current Instance, which may be a
    // different one.
    if (UpgradeManager* upgrades = upgrades_.Get())
    {
        upgrades->OnCarLevelChanged.Remove(carHook_);
        upgrades->OnRopeLevelChanged.Remove(ropeHook_);
        upgrades->OnIncomeLevelChanged.Remove(incomeHook_);
        upgrades->OnTurbineLevelChanged.Remove(turbineHook_);
    }
    upgrades_ = nullptr;
}

}  // namespace game
