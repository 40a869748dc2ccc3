/*
 * Drives a chest through waiting, ready and opening. OnStart restores the wait from a stored UTC
 * time, OnUpdate counts it down and then shakes the button, and Open fixes the reward and starts
 * the opening routine. Claim or ClaimRewarded leads through Pay to Close, which starts the next
 * wait. isReady_ and isOpening_ choose the stage, claimed_ allows one payout, and openingId_ ties
 * late callbacks to their opening. The game state moves from Menu to Chest in Open and back in
 * Close.
 */
#include "game/chest/ChestSystem.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdvertController.h"
#include "game/currency/CoinManager.h"
#include "game/haptics/VibrationManager.h"
#include "game/missions/MissionSystem.h"
#include "game/rewards/ChestScene.h"
#include "game/rewards/CoinFlyToCounter.h"
#include "game/run/GameManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "sdk/analytics/core/IAppMetricaAnalytics.h"
#include "sdk/analytics/game/CommonEvents.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/JsonObject.h"
#include "sdk/core/utils/JsonValue.h"

namespace game
{

namespace
{
// One tick is 100 nanoseconds, so the default interval of 900 s is 9,000,000,000 ticks, more than
// 32 bits hold.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
}  // namespace

// Lists the wired settings and the three button actions. The timer and the stage flags are left
// out because OnStart sets them again.
void ChestSystem::Reflect(engine::TypeBuilder<ChestSystem>& t)
{
    using C = ChestSystem;
    t.Name("game::ChestSystem").Base<engine::Component>();
    t.Field("chestInterval", &C::chestInterval);
    t.Field("chestButton", &C::chestButton);
    t.Field("timerText", &C::timerText);
    t.Field("timerFormat", &C::timerFormat);
    t.Field("openLabel", &C::openLabel);
    t.Field("shakeEnabled", &C::shakeEnabled).Tooltip("the ready button shakes");
    t.Field("shakeAmount", &C::shakeAmount);
    t.Field("shakeSpeed", &C::shakeSpeed);
    t.Field("chestCamera", &C::chestCamera);
    t.Field("hideOnChest", &C::hideOnChest);
    t.Field("chestAnimator", &C::chestAnimator);
    t.Field("unpackParam", &C::unpackParam);
    t.Field("vanishParam", &C::vanishParam);
    t.Field("openFX", &C::openFX);
    t.Field("appearHeadstart", &C::appearHeadstart);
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
    t.Field("chestAudioSource", &C::chestAudioSource);
    t.Field("openSound", &C::openSound);
    t.Field("openSoundVolume", &C::openSoundVolume);
    t.Field("claimSound", &C::claimSound);
    t.Field("claimSoundVolume", &C::claimSoundVolume);
    t.Method("Open", &C::Open);
    t.Method("Claim", &C::Claim);
    t.Method("ClaimRewarded", &C::ClaimRewarded);
}

int ChestSystem::CalculateReward() const
{
    const UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    if (!upgrades)
        return 100;
    // In 64 bits: the income price alone nears a billion at the top levels.
    const std::int64_t sum = static_cast<std::int64_t>(upgrades->GetCarUpgradePrice()) +
                             upgrades->GetRopeUpgradePrice() + upgrades->GetIncomeUpgradePrice();
    // Integer division drops the half: prices of 100, 150 and 75 sum to 325 and give 162. A sum of
    // 1 would give 0, so the lower bound lifts it to 1.
    return static_cast<int>(std::clamp<std::int64_t>(sum / 2, 1, INT_MAX));
}

// Accepts the text only when all of it is one number within the tick range: "123x" parses as 123
// but stops before the end, so it is refused. Empty text also gives no value, but without a
// warning, since nothing was stored to be unreadable.
std::optional<std::int64_t> ChestSystem::StoredReadyTicks()
{
    const std::string text = engine::SettingsStore::Current().GetString(CHEST_READY_TIME_KEY);
    std::int64_t ticks = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
    if (text.empty() || ec != std::errc() || ptr != end || ticks < 0 || ticks > kMaxTicks)
    {
        if (!text.empty())
            engine::Log::Warning("ChestSystem: unreadable {0} \"{1}\", waiting a full interval",
                                 CHEST_READY_TIME_KEY, text);
        return std::nullopt;
    }
    return ticks;
}

// Turns timer_ into an absolute UTC moment, which is why the wait goes on while the app is closed.
// Callers must set timer_ first. The seconds are widened to double before scaling, because a float
// cannot hold tick counts of this size exactly.
void ChestSystem::StoreReadyTime()
{
    const std::int64_t now = engine::Clock::Current().UtcNowTicks();
    const std::int64_t ready = std::min(
        kMaxTicks,
        now + static_cast<std::int64_t>(std::llround(static_cast<double>(timer_) * kTicksPerSecond)));
    auto& store = engine::SettingsStore::Current();
    store.SetString(CHEST_READY_TIME_KEY, std::to_string(ready));
    store.Save();
}

void ChestSystem::OnStart()
{
    isReady_ = isOpening_ = appearTriggered_ = claimed_ = false;
    if (const auto stored = StoredReadyTicks())
    {
        // With 6,000,000,000 ticks left the timer starts at 600 s. A moment already past gives 0,
        // and the chest then becomes ready in OnUpdate or StartSequence.
        const std::int64_t left = *stored - engine::Clock::Current().UtcNowTicks();
        timer_ = left > 0 ? static_cast<float>(static_cast<double>(left) / kTicksPerSecond) : 0.0f;
    }
    else
    {
        // A first start (or a value that cannot be read) waits one full interval.
        timer_ = chestInterval;
        StoreReadyTime();
    }
    if (engine::Button* button = chestButton.Get())
    {
        // The three listeners capture this directly, so their ids are kept for OnDestroy to remove
        // them.
        chestHook_ = button->onClick.AddListener([this] { Open(); });
        chestButtonRect_ = button->GetGameObject().GetComponent<engine::RectTransform>();
        // Taken before any shaking, as the rest pose that the shake turns around and
        // SetReady(false) restores.
        chestButtonOriginalRotation_ = button->GetTransform().LocalRotation();
    }
    if (engine::Button* button = claimButton.Get())
        claimHook_ = button->onClick.AddListener([this] { Claim(); });
    if (engine::Button* button = claimRewardedButton.Get())
        rewardedHook_ = button->onClick.AddListener([this] { ClaimRewarded(); });
    if (engine::GameObject* label = openLabel.Get())
        label->SetActive(false);
    if (engine::GameObject* menu = rewardMenu.Get())
        menu->SetActive(false);
    // Without an animator there is no pose to prepare, and OnUpdate alone makes a ripe chest
    // ready.
    if (chestAnimator)
        StartRoutine(StartSequence());
}

// The buttons are separate objects and may outlive this component; a listener left behind would
// call into a destroyed one.
void ChestSystem::OnDestroy()
{
    if (engine::Button* button = chestButton.Get())
        button->onClick.RemoveListener(chestHook_);
    if (engine::Button* button = claimButton.Get())
        button->onClick.RemoveListener(claimHook_);
    if (engine::Button* button = claimRewardedButton.Get())
        button->onClick.RemoveListener(rewardedHook_);
}

engine::Routine ChestSystem::StartSequence()
{
    chestAnimator->SetTrigger(vanishParam);
    // The trigger needs a frame to take effect before the current state is read. The animator is
    // looked up again afterwards because it may be gone by then.
    co_await engine::WaitFrame{};
    // The chest starts at the end of its vanish animation instead of playing it.
    if (engine::Animator* animator = chestAnimator.Get())
    {
        animator->Play(animator->GetCurrentStateInfo(0).name, 0, 1.0f);
        animator->Update(0.0f);
        // OnUpdate may already have made the chest ready during the yielded frame, so the
        // parameter is set again after the jump to the vanished pose. isOpening_ is tested because
        // a press in that frame can have started the opening.
        if (timer_ <= 0.0f && !isOpening_)
        {
            timer_ = 0.0f;
            appearTriggered_ = true;
            animator->SetBool(unpackParam, false);
            SetReady(true);
        }
    }
}

// Does nothing during an opening, counts down while waiting and shakes once ready. The stored time
// is read only in OnStart; from then on the frame time moves the timer.
void ChestSystem::OnUpdate()
{
    if (isOpening_)
        return;
    if (!isReady_)
    {
        timer_ -= engine::Time::DeltaTime();
        // appearTriggered_ lets this happen once per wait. With the default headstart the appear
        // animation begins when 2 s are left, or on the first update if less remains.
        if (!appearTriggered_ && timer_ <= appearHeadstart)
        {
            appearTriggered_ = true;
            if (engine::Animator* animator = chestAnimator.Get())
                animator->SetBool(unpackParam, false);
        }
        if (timer_ <= 0.0f)
        {
            timer_ = 0.0f;
            SetReady(true);
        }
        if (engine::Text* text = timerText.Get())
        {
            // 125.4 s gives 2 minutes and 5 seconds, shown as 02:05. Minutes are not wrapped into
            // hours, so 3900 s shows as 65:00.
            const int minutes = static_cast<int>(std::floor(timer_ / 60.0f));
            const int seconds = static_cast<int>(std::floor(std::fmod(timer_, 60.0f)));
            // The text changes once a second: formatted again only then (or for a new format).
            const std::string& shown =
                timerLabel_.Get([&] { return engine::TextFormat::Format(timerFormat, minutes, seconds); },
                                minutes, seconds, timerFormat);
            if (text->GetText() != shown)
                text->SetText(shown);
        }
        return;
    }
    if (shakeEnabled && chestButtonRect_)
    {
        // The angle swings between minus and plus shakeAmount, about four times a second at the
        // default speed of 25 radians. It is applied to the original rotation each frame, so the
        // turns do not add up.
        const float angle = shakeAmount * std::sin(engine::Time::TimeSinceStart() * shakeSpeed);
        chestButtonRect_->GetTransform().SetLocalRotation(chestButtonOriginalRotation_ *
                                                          engine::Quaternion::Euler(0.0f, 0.0f, angle));
    }
}

// Swaps the open label and the countdown so that just one of them is shown, and straightens the
// button when the chest stops being ready. It leaves the timer alone; callers set that themselves.
void ChestSystem::SetReady(bool ready)
{
    isReady_ = ready;
    if (engine::GameObject* label = openLabel.Get())
        label->SetActive(ready);
    if (engine::Text* text = timerText.Get())
        text->GetGameObject().SetActive(!ready);
    if (!ready && chestButtonRect_)
        chestButtonRect_->GetTransform().SetLocalRotation(chestButtonOriginalRotation_);
}

void ChestSystem::Open()
{
    GameManager* run = GameManager::Instance.Get();
    // Needs a ready chest and the Menu state, so a second press during an opening does nothing and
    // a chest cannot open in the middle of a run.
    if (!isReady_ || isOpening_ || !run || run->CurrentState() != GameState::Menu)
        return;
    isOpening_ = true;
    claimed_ = false;
    // A new number makes callbacks kept from earlier openings fail their comparison.
    ++openingId_;
    // Fixed once per opening, so the amount handed to the opening sequence is the one the claim
    // pays, even if upgrade prices change meanwhile.
    currentReward_ = CalculateReward();
    run->SetState(GameState::Chest);
    for (const auto& object : hideOnChest)
        if (object)
            object->SetActive(false);
    if (engine::GameObject* camera = chestCamera.Get())
        camera->SetActive(true);
    // Stops a sequence left from an earlier opening, so that two never drive the same scene
    // objects.
    StopRoutine(routine_);
    // The availability check copies the placement and looks up the controller on each call, so it
    // holds no pointer to this component.
    routine_ = StartRoutine(PlayChestOpening(Scene(), currentReward_,
                                             [placement = rewardedPlacement]
                                             {
                                                 AdvertController* ads = AdvertController::Instance.Get();
                                                 return ads && ads->IsRewardedAvailable(placement);
                                             }));
    MissionSystem::ReportProgress("OpenChest", 1);
    tarvel::CommonEvents::SendScreenAction("Chest", "OpenChest", GameManager::Attempts() + 1);
    // Without the vendor service (the SDK not started, or the vendor off) the report is skipped.
    if (auto appMetrica = tarvel::Tarvel::ServiceLocator().ResolveInterface<tarvel::IAppMetricaAnalytics>())
    {
        const tarvel::JsonObject properties{{"level_id", GameManager::Attempts()}};
        appMetrica->SendEvent("OpenChest", &properties, false);
    }
}

// Built anew for each call, so opening and closing both use the current wiring. The designated
// initializers must stay in ChestScene's declaration order, or this does not compile.
ChestScene ChestSystem::Scene() const
{
    return {.audioSource = chestAudioSource,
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
            .claimButton = claimButton,
            .chestCamera = chestCamera};
}

// Shared by both claims and by the video callback. Requiring a visible reward menu refuses claims
// while the opening animation is still playing; with no menu wired, nothing can be claimed.
bool ChestSystem::CanClaim() const
{
    const GameManager* run = GameManager::Instance.Get();
    const engine::GameObject* menu = rewardMenu.Get();
    return isOpening_ && !claimed_ && run && run->CurrentState() == GameState::Chest && menu &&
           menu->ActiveInHierarchy();
}

void ChestSystem::Claim()
{
    if (!CanClaim())
        return;
    // Set before paying, because the coin flight can keep the opening alive for a while and a
    // second claim in that time must be refused.
    claimed_ = true;
    Pay(currentReward_);
}

void ChestSystem::ClaimRewarded()
{
    AdvertController* ads = AdvertController::Instance.Get();
    if (!ads || !CanClaim())
        return;
    // Multiplied in 64 bits and then clamped: 1,000,000,000 times 3 is 3,000,000,000, which is
    // paid as 2,147,483,647. A negative factor pays 0.
    const std::int64_t amount = static_cast<std::int64_t>(currentReward_) * rewardedMultiplier;
    const int pay = static_cast<int>(std::clamp<std::int64_t>(amount, 0, INT_MAX));
    const int opening = openingId_;
    // claimed_ stays false until the reward arrives, so a video that does not pay still leaves the
    // plain claim open. The callback tests self before touching any member, since the captured
    // this is valid only while the component lives.
    ads->ShowRewarded(rewardedPlacement,
                      [this, pay, opening, self = engine::Ref<ChestSystem>(this)]
                      {
                          // A reward that arrives after this opening was paid or closed pays nothing.
                          if (!self || opening != openingId_ || !CanClaim())
                              return;
                          claimed_ = true;
                          Pay(pay);
                      });
}

// Adds the coins to the balance at once, so the payout does not depend on the animation. If the
// open effect has live particles they fly to the counter and Close waits for them; otherwise it
// closes immediately.
void ChestSystem::Pay(int amount)
{
    for (const auto& button : {claimButton, claimRewardedButton})
        if (engine::Button* b = button.Get())
            b->SetInteractable(false);
    CoinManager* coins = CoinManager::Instance.Get();
    if (coins && amount > 0)
        coins->AddCoins(amount);
    CoinFlyToCounter* flight = CoinFlyToCounter::Instance.Get();
    engine::ParticleSystem* fx = openFX.Get();
    if (flight && fx && fx->ParticleCount() > 0)
    {
        if (coins)
        {
            // Holds the counter back by the amount in flight: a payout of 300 moves the offset by
            // -300, and the landing callback sets it to 0.
            coins->ChangeVisualOffset(-amount);
            coins->UpdateUI();
        }
        const int opening = openingId_;
        flight->PlayFromParticles(fx,
                                  [this, opening, self = engine::Ref<ChestSystem>(this)]
                                  {
                                      // The offset is cleared even when this component is gone, or
                                      // the counter would stay behind the balance. Only the
                                      // closing depends on the component and on the same opening
                                      // still being active.
                                      if (CoinManager* wallet = CoinManager::Instance.Get())
                                      {
                                          wallet->SetVisualOffset(0);
                                          wallet->UpdateUI();
                                      }
                                      if (self && opening == openingId_ && isOpening_)
                                          Close();
                                  });
        return;
    }
    Close();
}

// Ends the opening and starts the next full interval. The ready time is stored here and not in
// Open, so quitting before a claim finds the chest still ready at the next start.
void ChestSystem::Close()
{
    CloseChestScene(Scene());
    for (const auto& object : hideOnChest)
        if (object)
            object->SetActive(true);
    // Must come before StoreReadyTime, which computes the stored moment from timer_.
    timer_ = chestInterval;
    StoreReadyTime();
    isReady_ = isOpening_ = appearTriggered_ = false;
    // Brings the countdown back and straightens the button, which may have stopped in mid-shake
    // when Open was pressed.
    SetReady(false);
    if (GameManager* run = GameManager::Instance.Get())
        run->SetState(GameState::Menu);
}

}  // namespace game
