// LevelUnlock: switches lists of scene objects on and off by one upgrade track's level and, when a purchase
// crosses a level that has a showcase, switches them in the middle of that showcase.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/reflect/EnumBuilder.h"
#include "game/upgrades/UpgradeEffect.h"

namespace engine
{
class AudioClip;
class AudioSource;
class GameObject;
class Routine;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class UpgradeManager;

// One level step of a LevelUnlock.
struct LevelObjects
{
    int level = 1;                                                  // track level from which the step applies
    std::vector<engine::Ref<engine::GameObject>> objectsToEnable;   // shown from the level on, hidden below
    std::vector<engine::Ref<engine::GameObject>> objectsToDisable;  // hidden from the level on, never reshown
    UpgradeEffect upgradeEffect;  // empty: the step applies without showcase

    static void Reflect(engine::TypeBuilder<LevelObjects>& t);
};

class LevelUnlock : public engine::Component
{
public:
    enum class UnlockType : int
    {
        Car = 0,
        Rope = 1,
        Income = 2,
        Turbine = 3,
    };

    UnlockType unlockType = UnlockType::Car;
    std::vector<LevelObjects> unlocks;  // in designer order; the last crossed one plays
    std::vector<engine::Ref<engine::GameObject>> hideOnShowcase;  // hidden with the menu during a showcase
    engine::Ref<engine::AudioSource> upgradeAudioSource;
    std::shared_ptr<engine::AudioClip> showcaseStartSound;
    float showcaseStartVolume = 1.0f;  // 0..1
    std::shared_ptr<engine::AudioClip> upgradeSound;
    float upgradeSoundVolume = 1.0f;  // 0..1
    int previousLevel = -1;

    // Applies every step for the current level; the flag is kept for callers and changes nothing.
    void ApplyAll(bool playEffects = false);
    void ForceUpdate() { ApplyAll(); }
    // Listener of all four tracks: re-reads its own track whichever one changed.
    void OnLevelChanged(int newLevel);
    int GetCurrentLevel() const;  // 1 without the upgrade manager
    bool IsShowcasePlaying() const { return showcase_.IsRunning(); }

    static void Reflect(engine::TypeBuilder<LevelUnlock>& t);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine PlayShowcase(UpgradeEffect effect);
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip, float volume);

    engine::RoutineHandle showcase_;
    engine::Ref<UpgradeManager> upgrades_;
    engine::ListenerId carHook_ = 0, ropeHook_ = 0, incomeHook_ = 0, turbineHook_ = 0;
};

inline void Reflect(engine::EnumBuilder<LevelUnlock::UnlockType>& e)
{
    using U = LevelUnlock::UnlockType;
    e.Name("game::LevelUnlock::UnlockType")
        .Value("Car", U::Car)
        .Value("Rope", U::Rope)
        .Value("Income", U::Income)
        .Value("Turbine", U::Turbine);
}

}  // namespace game
