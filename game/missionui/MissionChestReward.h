// MissionChestReward: the mission chest scene: opens with camera, animation, sound, haptics and
// particles, pays coins derived from the current upgrade prices, and offers three times that for a
// rewarded video. One claim per opening.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "game/rewards/ChestScene.h"

namespace engine
{
class Animator;
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class ParticleSystem;
class Routine;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class MissionChestReward : public engine::Component
{
public:
    static inline engine::Ref<MissionChestReward> Instance;  // the last created; empty when none

    engine::Ref<engine::GameObject> chestCamera;  // holds the chest's virtual camera
    std::vector<engine::Ref<engine::GameObject>> hideOnOpen;
    std::vector<engine::Ref<engine::GameObject>> showOnOpen;
    engine::Ref<engine::Animator> chestAnimator;
    std::string unpackParam = "Unpack";  // bool parameter
    std::string vanishParam = "Vanish";  // trigger parameter
    engine::Ref<engine::ParticleSystem> openFX;
    float unpackDelay = 0.5f;      // open sound to unpack (s)
    float fxDelay = 0.8f;          // open sound to the particles (s)
    float rewardMenuDelay = 2.5f;  // particles to the reward menu (s)
    engine::Ref<engine::GameObject> rewardMenu;
    engine::Ref<engine::Text> rewardText;
    std::string rewardFormat = "{0}";  // {0} = the reward as money text
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> claimRewardedButton;
    std::string rewardedPlacement = "mission_chest_x3";
    int rewardedMultiplier = 3;  // reward factor of the video claim
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> openSound;
    float openSoundVolume = 1.0f;  // 0..1
    std::shared_ptr<engine::AudioClip> claimSound;
    float claimSoundVolume = 1.0f;  // 0..1

    // Starts an opening; false (the call ignored) while one is in progress.
    bool Open(std::function<void()> onClosed);
    void Claim();
    void ClaimRewarded();
    bool IsOpening() const { return opening_; }
    int Reward() const { return reward_; }

    static int RewardFromPrices(std::int64_t car, std::int64_t rope, std::int64_t income);

    static void Reflect(engine::TypeBuilder<MissionChestReward>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    ChestScene Scene() const;
    engine::Routine HideAtStart();
    bool CanClaim() const;
    void Pay(int amount);
    void Close();

    int reward_ = 0;
    bool opening_ = false;
    bool claimed_ = false;
    int openingId_ = 0;  // tells a late video reward which opening it belongs to
    engine::RoutineHandle routine_;
    std::function<void()> onClosed_;
    engine::ListenerId claimHook_ = 0;
    engine::ListenerId rewardedHook_ = 0;
};

}  // namespace game
