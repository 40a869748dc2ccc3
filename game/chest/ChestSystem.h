// ChestSystem: the menu's timed chest: ripens a fixed time after its last claim (also while the app is
// closed), shakes when ready, and on a press plays the open sequence, shows the reward menu, pays once
// (three times for a rewarded video), flies the coins to the counter and restarts its timer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/TextFormat.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/Quaternion.h"
#include "game/rewards/ChestScene.h"

namespace engine
{
class Animator;
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class ParticleSystem;
class RectTransform;
class Routine;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class ChestSystem : public engine::Component
{
public:
    static constexpr std::string_view CHEST_READY_TIME_KEY = "ChestReadyTime";

    float chestInterval = 900.0f;  // from a claim to the next ready chest (s)
    engine::Ref<engine::Button> chestButton;
    engine::Ref<engine::Text> timerText;
    std::string timerFormat = "{0:00}:{1:00}";  // {0} minutes, {1} seconds
    engine::Ref<engine::GameObject> openLabel;  // shown only while ready
    bool shakeEnabled = true;
    float shakeAmount = 5.0f;  // ready shake of the button (degrees)
    float shakeSpeed = 25.0f;  // (radians per second)
    engine::Ref<engine::GameObject> chestCamera;
    std::vector<engine::Ref<engine::GameObject>> hideOnChest;
    engine::Ref<engine::Animator> chestAnimator;
    std::string unpackParam = "Unpack";  // bool parameter
    std::string vanishParam = "Vanish";  // trigger parameter
    engine::Ref<engine::ParticleSystem> openFX;
    float appearHeadstart = 2.0f;  // before ready, the appear animation starts (s)
    float unpackDelay = 0.5f;      // press to unpack (s)
    float fxDelay = 0.8f;          // press to the coin burst (s)
    float rewardMenuDelay = 2.5f;  // burst to the reward menu (s)
    engine::Ref<engine::GameObject> rewardMenu;
    engine::Ref<engine::Text> rewardText;
    std::string rewardFormat = "{0}";  // {0} = the reward as money text
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> claimRewardedButton;
    std::string rewardedPlacement = "chest_x3";
    int rewardedMultiplier = 3;  // reward factor of the video claim
    engine::Ref<engine::AudioSource> chestAudioSource;
    std::shared_ptr<engine::AudioClip> openSound;
    float openSoundVolume = 1.0f;  // 0..1
    std::shared_ptr<engine::AudioClip> claimSound;
    float claimSoundVolume = 1.0f;  // 0..1

    // Half the next car, rope and income prices, at least 1; 100 without the upgrade manager.
    int CalculateReward() const;
    void Open();
    void Claim();
    void ClaimRewarded();

    float Timer() const { return timer_; }
    bool IsReady() const { return isReady_; }
    bool IsOpening() const { return isOpening_; }
    int CurrentReward() const { return currentReward_; }

    static void Reflect(engine::TypeBuilder<ChestSystem>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine StartSequence();
    ChestScene Scene() const;
    bool CanClaim() const;
    void Pay(int amount);
    void Close();
    void SetReady(bool ready);
    void StoreReadyTime();
    static std::optional<std::int64_t> StoredReadyTicks();

    float timer_ = 0.0f;
    bool isReady_ = false;
    bool isOpening_ = false;
    bool appearTriggered_ = false;
    bool claimed_ = false;  // one payout per opening
    int currentReward_ = 0;
    int openingId_ = 0;  // tells a late video reward which opening it belongs to
    engine::RoutineHandle routine_;
    engine::Ref<engine::RectTransform> chestButtonRect_;
    engine::Quaternion chestButtonOriginalRotation_;
    engine::ListenerId chestHook_ = 0;
    engine::ListenerId claimHook_ = 0;
    engine::ListenerId rewardedHook_ = 0;
    engine::TextMemo<int, int, std::string> timerLabel_;  // the countdown: minutes, seconds, format
};

}  // namespace game
