/*
 * Runs the opening of a reward chest from start to payout. Open fixes the reward, switches the
 * game state and starts the scene routine; Claim or ClaimRewarded then goes through Pay, which
 * calls Close at once or when the coin flight lands. opening_ refuses a second Open until Close
 * has run, claimed_ lets an opening pay once, and openingId_ ties an advert's reward to the
 * opening that asked for it.
 */
#include "game/missionui/MissionChestReward.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdvertController.h"
#include "game/currency/CoinManager.h"
#include "game/haptics/VibrationManager.h"
#include "game/rewards/ChestScene.h"
#include "game/rewards/CoinFlyToCounter.h"
#include "game/run/GameManager.h"
#include "game/upgrades/UpgradeManager.h"

namespace game
{

void MissionChestReward::Reflect(engine::TypeBuilder<MissionChestReward>& t)
{
    using C = MissionChestReward;
    t.Name("game::MissionChestReward").Base<engine::Component>();
    t.Field("chestCamera", &C::chestCamera);
    t.Field("hideOnOpen", &C::hideOnOpen);
    t.Field("showOnOpen", &C::showOnOpen);
    t.Field("chestAnimator", &C::chestAnimator);
    t.Field("unpackParam", &C::unpackParam);
    t.Field("vanishParam", &C::vanishParam);
    t.Field("openFX", &C::openFX);
    t.Field("unpackDelay", &C::unpackDelay);
    t.Field("fxDelay", &C::fxDelay);
    t.Field("rewardMenuDelay", &C::rewardMenuDelay);
    t.Field("rewardMenu", &C::rewardMenu);
    t.Field("rewardText", &C::rewardText);
    t.Field("rewardFormat", &C::rewardFormat);
    t.Field("claimButton", &C::claimButton);
    t.Field("claimRewardedButton", &C::claimRewardedButton);
    t.Field("rewardedPlacement", &C::rewardedPlacement);
    t.Field("rewardedMultiplier", &C::rewardedMultiplier);
    t.Field("audioSource", &C::audioSource);
    t.Field("openSound", &C::openSound);
    t.Field("openSoundVolume", &C::openSoundVolume);
    t.Field("claimSound", &C::claimSound);
    t.Field("claimSoundVolume", &C::claimSoundVolume);
    t.Method("Claim", &C::Claim);
    t.Method("ClaimRewarded", &C::ClaimRewarded);
}

// Half the sum of the three prices, rounded down but at least 1. Prices of 100, 50 and 75 sum to
// 225 and give 112; three zeros give 1.
int MissionChestReward::RewardFromPrices(std::int64_t car, std::int64_t rope, std::int64_t income)
{
    // In 64 bits: the income price alone nears a billion at the top levels.
    const std::int64_t half = (car + rope + income) / 2;
    return static_cast<int>(std::clamp<std::int64_t>(half, 1, INT32_MAX));
}

void MissionChestReward::OnCreate()
{
    Instance = this;
}

// Keeps the handle of each listener so that OnDestroy can remove exactly that one. Parts that are
// not assigned are skipped.
void MissionChestReward::OnStart()
{
    if (engine::Button* button = claimButton.Get())
        claimHook_ = button->onClick.AddListener([this] { Claim(); });
    if (engine::Button* button = claimRewardedButton.Get())
        rewardedHook_ = button->onClick.AddListener([this] { ClaimRewarded(); });
    // CanClaim looks at whether this menu is active, so it starts hidden and an opening cannot be
    // claimed before the menu appears.
    if (engine::GameObject* menu = rewardMenu.Get())
        menu->SetActive(false);
    if (chestAnimator)
        StartRoutine(HideAtStart());
}

void MissionChestReward::OnDestroy()
{
    if (engine::Button* button = claimButton.Get())
        button->onClick.RemoveListener(claimHook_);
    if (engine::Button* button = claimRewardedButton.Get())
        button->onClick.RemoveListener(rewardedHook_);
    // Cleared only if it still points here, as a component created later may have taken it over.
    if (Instance.Get() == this)
        Instance = nullptr;
}

engine::Routine MissionChestReward::HideAtStart()
{
    chestAnimator->SetTrigger(vanishParam);
    // Gives the trigger a frame to act before the current state is read. The animator is fetched
    // again afterwards because it may be gone by then.
    co_await engine::WaitFrame{};
    // Straight to the end of the vanish state, so the chest starts hidden without playing it.
    if (engine::Animator* animator = chestAnimator.Get())
    {
        animator->Play(animator->GetCurrentStateInfo(0).name, 0, 1.0f);
        animator->Update(0.0f);
    }
}

// Returns false while an opening is running and leaves that one's callback and reward alone.
// Otherwise onClosed is kept until Close calls it.
bool MissionChestReward::Open(std::function<void()> onClosed)
{
    if (opening_)
        return false;
    onClosed_ = std::move(onClosed);
    opening_ = true;
    claimed_ = false;
    ++openingId_;
    // Settled once per opening, so the amount handed to the scene is the one Claim pays, even if
    // prices change meanwhile.
    if (UpgradeManager* upgrades = UpgradeManager::Instance.Get())
        reward_ = RewardFromPrices(upgrades->GetCarUpgradePrice(), upgrades->GetRopeUpgradePrice(),
                                   upgrades->GetIncomeUpgradePrice());
    else
        reward_ = 100;
    // CanClaim requires this state whenever there is a game manager.
    if (GameManager* run = GameManager::Instance.Get())
        run->SetState(GameState::MissionChest);
    for (const auto& object : showOnOpen)
        if (object)
            object->SetActive(true);
    for (const auto& object : hideOnOpen)
        if (object)
            object->SetActive(false);
    if (engine::GameObject* camera = chestCamera.Get())
        camera->SetActive(true);
    // Keeps a routine left from an earlier opening from driving the same scene alongside the new
    // one.
    StopRoutine(routine_);
    // Advert readiness is passed as a function, so it is asked for when the scene needs it and not
    // fixed now.
    routine_ = StartRoutine(PlayChestOpening(Scene(), reward_,
                                             [placement = rewardedPlacement]
                                             {
                                                 AdvertController* ads = AdvertController::Instance.Get();
                                                 return ads && ads->IsRewardReady(placement);
                                             }));
    return true;
}

// Gathered anew on each call, so Open and Close hand the chest functions the same set of parts.
ChestScene MissionChestReward::Scene() const
{
    return {.audioSource = audioSource,
            .openSound = openSound,
            .openSoundVolume = openSoundVolume,
            .claimSound = claimSound,
            .claimSoundVolume = claimSoundVolume,
            .animator = chestAnimator,
            .unpackParam = unpackParam,
            .vanishParam = vanishParam,
            .openFX = openFX,
            .unpackDelay = unpackDelay,
            .fxDelay = fxDelay,
            .rewardMenuDelay = rewardMenuDelay,
            .rewardMenu = rewardMenu,
            .rewardText = rewardText,
            .rewardFormat = rewardFormat,
            .claimRewardedButton = claimRewardedButton,
            .chestCamera = chestCamera};
}

bool MissionChestReward::CanClaim() const
{
    // Only the reward menu of a running opening pays, and only once.
    const GameManager* run = GameManager::Instance.Get();
    const engine::GameObject* menu = rewardMenu.Get();
    // A missing game manager or menu does not block the claim; only one that is present and in the
    // wrong state does.
    return opening_ && !claimed_ && (!run || run->CurrentState() == GameState::MissionChest) &&
           (!menu || menu->ActiveInHierarchy());
}

void MissionChestReward::Claim()
{
    if (!CanClaim())
        return;
    // Set before paying, since the coin flight can keep the opening running and a second press
    // must not pay again.
    claimed_ = true;
    Pay(reward_);
}

void MissionChestReward::ClaimRewarded()
{
    AdvertController* ads = AdvertController::Instance.Get();
    if (!ads || !CanClaim())
        return;
    // Widened before multiplying: 1,500,000,000 times 2 is 3,000,000,000, which the next line caps
    // at INT32_MAX.
    const std::int64_t amount = static_cast<std::int64_t>(reward_) * rewardedMultiplier;
    const int pay = static_cast<int>(std::min<std::int64_t>(amount, INT32_MAX));
    const int opening = openingId_;
    // claimed_ stays false until the reward arrives, so a plain Claim remains possible meanwhile.
    // The callback therefore repeats the checks, and the Ref tells it whether this component still
    // exists.
    ads->ShowRewarded(rewardedPlacement,
                      [this, pay, opening, self = engine::Ref<MissionChestReward>(this)]
                      {
                          // A reward that arrives after this opening closed pays nothing.
                          if (!self || opening != openingId_ || !CanClaim())
                              return;
                          claimed_ = true;
                          Pay(pay);
                      });
}

// The coins are added before any animation, so the payout does not depend on the flight finishing.
void MissionChestReward::Pay(int amount)
{
    CoinManager* coins = CoinManager::Instance.Get();
    if (coins && amount > 0)
        coins->AddCoins(amount);
    CoinFlyToCounter* flight = CoinFlyToCounter::Instance.Get();
    engine::ParticleSystem* fx = openFX.Get();
    // The flight starts from live particles of the opening effect; without them, or without a
    // wallet or flight object, the chest closes straight away.
    if (coins && flight && fx && fx->ParticleCount() > 0)
    {
        // The wallet already holds the coins, so the shown amount is set back by the same sum
        // while they fly; landing sets the offset to 0.
        coins->ChangeVisualOffset(-amount);
        flight->PlayFromParticles(fx,
                                  [this, self = engine::Ref<MissionChestReward>(this)]
                                  {
                                      if (!self)
                                          return;
                                      if (CoinManager* wallet = CoinManager::Instance.Get())
                                          wallet->SetVisualOffset(0);
                                      Close();
                                  });
        return;
    }
    Close();
}

// Reverses what Open switched on and off, then returns the game to the menu and tells the caller.
void MissionChestReward::Close()
{
    CloseChestScene(Scene());
    for (const auto& object : hideOnOpen)
        if (object)
            object->SetActive(true);
    for (const auto& object : showOnOpen)
        if (object)
            object->SetActive(false);
    // Cleared before the callback, so that the callback can call Open again.
    opening_ = false;
    if (GameManager* run = GameManager::Instance.Get())
        run->GoToMenu();
    // Moved out and cleared before the call; a callback that opens the chest again stores a new
    // onClosed_, which must not be wiped afterwards.
    std::function<void()> callback = std::move(onClosed_);
    onClosed_ = nullptr;
    if (callback)
        callback();
}

}  // namespace game
