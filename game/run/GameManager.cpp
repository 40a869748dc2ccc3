/*
 * Runs the game as a state machine: SetState stores the state, and ApplyState switches every group
 * and camera off, then turns on those of the new state and raises its event. A run goes Menu,
 * Slingshot, Driving, Finish and back to Menu. Finish books the earnings as pending; FinishButton
 * pays them once, tripled after a rewarded ad, and returns to Menu, by way of a particle flight
 * and a fade where these are set up. Restart drops the pending earnings and takes the same fade
 * back. Routine handles are kept so that a new routine replaces the old one.
 */
#include "game/run/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/TextFormat.h"
#include "engine/camera/CameraRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ads/AdvertController.h"
#include "game/currency/CoinManager.h"
#include "game/currency/CurrencyData.h"
#include "game/currency/CurrencySystem.h"
#include "game/currency/RubyManager.h"
#include "game/missions/MissionSystem.h"
#include "game/ragdoll/RagdollOnCrash.h"
#include "game/remotes/GasAb.h"
#include "game/rewards/CoinFlyToCounter.h"
#include "game/run/LocationManager.h"
#include "game/run/ProgressTracker.h"
#include "game/run/Slingshot.h"
#include "game/ui/Popup.h"
#include "game/vehicle/CarReference.h"
#include "sdk/analytics/game/CommonEvents.h"

namespace game
{

using engine::GameObject;
using engine::Mathf;
using engine::Ref;
using engine::Routine;
using engine::Vector3;

engine::Ref<GameManager> GameManager::Instance;

namespace
{

int SaturatingProduct(int multiplier, int amount)
{
    // Multiplied in 64 bits, where two ints cannot overflow, then clamped: 3 * 1,000,000,000 gives
    // 2,147,483,647.
    const int64_t product = static_cast<int64_t>(multiplier) * amount;
    return static_cast<int>(
        std::clamp<int64_t>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int SaturatingSum(int a, int b)
{
    // The same widening and clamp for a sum: 2,000,000,000 + 500,000,000 also ends at
    // 2,147,483,647.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int UpdateCoins(int coins)
{
    CoinManager* wallet = CoinManager::Instance.Get();
    // Without a wallet the amount passes through unchanged, so the finish still has figures to
    // show.
    return wallet ? wallet->GetUpdateCoins(coins) : coins;
}

std::string LevelId()
{
    // Locations count from 0 but the reported id from 1: location 0 is sent as "1".
    return std::to_string(LocationManager::CurrentLocation() + 1);
}

float RunDistance()
{
    ProgressTracker* tracker = ProgressTracker::Instance.Get();
    // A missing tracker counts as distance 0, which makes the rubies of the finish 0 as well.
    return tracker ? tracker->Distance() : 0.0f;
}

float EaseOutQuad(float t)
{
    // Fast first, then flattening: halfway through the time the value is already 0.75.
    return 1.0f - (1.0f - t) * (1.0f - t);
}

float EaseInQuad(float t)
{
    // Slow first, then faster: halfway through the time the value is 0.25, so a fade from 1 to 0
    // still stands at 0.75 there.
    return t * t;
}

// Fades a canvas group's alpha on scaled time; a length of 0 or less jumps to the end.
Routine FadeAlpha(Ref<engine::CanvasGroup> group, float from, float to, float duration, float (*ease)(float))
{
    if (duration > 0.0f)
        for (float elapsed = 0.0f; elapsed < duration;)
        {
            // The group is looked up anew after each wait, since it can be destroyed while the
            // routine is suspended. The time runs on regardless, so the caller's next step still
            // comes.
            co_await engine::WaitFrame{};
            elapsed += engine::Time::DeltaTime();
            if (engine::CanvasGroup* g = group.Get())
                g->alpha = from + (to - from) * ease(Mathf::Clamp01(elapsed / duration));
        }
    if (engine::CanvasGroup* g = group.Get())
        g->alpha = to;
}

}  // namespace

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t)
{
    t.Name("game::GameManager").Base<engine::Component>();
    t.Field("currentState", &GameManager::currentState);
    t.Field("menuObjects", &GameManager::menuObjects);
    t.Field("menuCamera", &GameManager::menuCamera);
    t.Field("slingshotObjects", &GameManager::slingshotObjects);
    t.Field("slingshotCamera", &GameManager::slingshotCamera);
    t.Field("slingshot", &GameManager::slingshot);
    t.Field("drivingObjects", &GameManager::drivingObjects);
    t.Field("drivingCamera", &GameManager::drivingCamera);
    t.Field("finishObjects", &GameManager::finishObjects);
    t.Field("finishCoinsText", &GameManager::finishCoinsText);
    t.Field("finishCoinsFormat", &GameManager::finishCoinsFormat);
    t.Field("finishAirBonusText", &GameManager::finishAirBonusText);
    t.Field("finishAirBonusFormat", &GameManager::finishAirBonusFormat);
    t.Field("finishTotalText", &GameManager::finishTotalText);
    t.Field("finishTotalFormat", &GameManager::finishTotalFormat);
    t.Field("finishRubiesText", &GameManager::finishRubiesText);
    t.Field("finishRubiesFormat", &GameManager::finishRubiesFormat);
    t.Field("finishRewardedButton", &GameManager::finishRewardedButton);
    t.Field("finishRewardedPlacement", &GameManager::finishRewardedPlacement);
    t.Field("finishParticle", &GameManager::finishParticle);
    t.Field("finishParticleYOffset", &GameManager::finishParticleYOffset);
    t.Field("transitionCanvasGroup", &GameManager::transitionCanvasGroup);
    t.Field("transitionFadeInDuration", &GameManager::transitionFadeInDuration);
    t.Field("transitionFadeOutDuration", &GameManager::transitionFadeOutDuration);
    t.Field("transitionHoldDuration", &GameManager::transitionHoldDuration);
    t.Field("hideUntilFirstPlay", &GameManager::hideUntilFirstPlay);
    t.Field("tutorialObject", &GameManager::tutorialObject);
    t.Field("tutorialShowDelay", &GameManager::tutorialShowDelay);
    t.Field("tutorialDuration", &GameManager::tutorialDuration);
    t.Field("onMenuEnter", &GameManager::onMenuEnter);
    t.Field("onSlingshotEnter", &GameManager::onSlingshotEnter);
    t.Field("onDrivingEnter", &GameManager::onDrivingEnter);
    t.Field("onFinishEnter", &GameManager::onFinishEnter);
    t.Field("onStateChanged", &GameManager::onStateChanged);
    t.Field("noGasPopup", &GameManager::noGasPopup);
    t.Field("currencyForPlay", &GameManager::currencyForPlay);
    t.Method("SetState", &GameManager::SetState);
    t.Method("GoToMenu", &GameManager::GoToMenu);
    t.Method("StartGame", &GameManager::StartGame);
    t.Method("FinishButtonNormal", &GameManager::FinishButtonNormal);
    t.Method("FinishButtonRewarded", &GameManager::FinishButtonRewarded);
    t.Method("OnFinishRewardedClick", &GameManager::OnFinishRewardedClick);
    t.Method("Restart", &GameManager::Restart);
    // The name Finish stands for two overloads, so a lambda picks the one without amounts.
    t.Method("Finish", [](GameManager& m) { m.Finish(); });
}

int GameManager::LastFinishTotal() const
{
    return lastFinishCoins + lastFinishAirBonus;
}

int GameManager::Attempts()
{
    return engine::SettingsStore::Current().GetInt(ATTEMPTS_KEY, 0);
}

void GameManager::SetAttempts(int value)
{
    auto& store = engine::SettingsStore::Current();
    // Saved right after the write, so a run counts even if the game is closed before it ends.
    store.SetInt(ATTEMPTS_KEY, value);
    store.Save();
}

void GameManager::OnCreate()
{
    engine::Time::SetTargetFrameRate(120);
    // A second manager destroys its own object and leaves Instance alone, so the first one keeps
    // its state and its pending rewards.
    if (Instance && Instance.Get() != this)
    {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
}

void GameManager::OnStart()
{
    // Applied directly because SetState returns early when the state does not change. The state's
    // own enter event is raised at start, but onStateChanged is not.
    ApplyState(currentState);
    UpdateFirstPlayUI();
    if (engine::Button* button = finishRewardedButton.Get())
        rewardedClickListener_ = button->onClick.AddListener([this] { OnFinishRewardedClick(); });
}

void GameManager::OnDestroy()
{
    // An id of 0 means that no listener was added, so there is nothing to take off.
    if (engine::Button* button = finishRewardedButton.Get(); button && rewardedClickListener_ != 0)
        button->onClick.RemoveListener(rewardedClickListener_);
    rewardedClickListener_ = 0;
}

void GameManager::SetState(GameState newState)
{
    // Entering the current state again does nothing: no second interstitial, attempt or report.
    if (newState == currentState)
        return;
    // Stored before ApplyState, so listeners of the enter events already read the new state.
    // onStateChanged comes last, when objects and cameras are in place.
    currentState = newState;
    ApplyState(newState);
    onStateChanged.Invoke(newState);
}

void GameManager::GoToMenu()
{
    SetState(GameState::Menu);
}

void GameManager::StartGame()
{
    SetState(GameState::Slingshot);
}

void GameManager::SetGroup(const ObjectList& objects, bool active)
{
    for (const auto& object : objects)
        if (GameObject* o = object.Get())
            o->SetActive(active);
}

void GameManager::SetCamera(const Ref<GameObject>& camera, bool active)
{
    if (GameObject* o = camera.Get())
        o->SetActive(active);
}

// Everything goes off first, so the code needs no knowledge of the state being left, and an object
// listed in two groups ends up on if the new state wants it.
void GameManager::ApplyState(GameState state)
{
    SetGroup(menuObjects, false);
    SetGroup(slingshotObjects, false);
    SetGroup(drivingObjects, false);
    SetGroup(finishObjects, false);
    SetCamera(menuCamera, false);
    SetCamera(slingshotCamera, false);
    SetCamera(drivingCamera, false);
    Slingshot* launcher = slingshot.Get();
    // Launcher input is off in every state except Slingshot, which turns it on again below.
    if (launcher)
        launcher->SetInputEnabled(false);

    switch (state)
    {
        case GameState::Menu:
            if (launcher)
                launcher->ResetProjectile();
            // Clears the burst of the last finish and puts it back under its first parent before
            // the menu shows.
            StopFinishParticle();
            SetGroup(menuObjects, true);
            // The camera is placed and the blend time set to 0 while the menu camera is still off;
            // switched on earlier, it would blend or start from its old place.
            ApplyMenuCamPosition();
            CutCameraBlend();
            SetCamera(menuCamera, true);
            // Driving has raised the attempt count since the last menu, so the objects held back
            // until the first play can appear now.
            UpdateFirstPlayUI();
            if (AdvertController* ads = AdvertController::Instance.Get())
                ads->ShowInterstitial("MenuFromPlay");
            onMenuEnter.Invoke();
            break;
        case GameState::Slingshot:
            SetGroup(slingshotObjects, true);
            SetCamera(slingshotCamera, true);
            if (launcher)
            {
                launcher->SetInputEnabled(true);
                launcher->ResetProjectile();
            }
            onSlingshotEnter.Invoke();
            break;
        case GameState::Driving:
        {
            // A new run is on its way, so Finish accepts results again after a Restart.
            runAbandoned_ = false;
            SetGroup(drivingObjects, true);
            SetCamera(drivingCamera, true);
            // Counted and stored on entry, before the report, so the start and the later
            // completion of a run carry the same attempt number.
            const int attempts = Attempts() + 1;
            SetAttempts(attempts);
            // The count lives in the settings store, so the tutorial belongs to the first run ever
            // counted, not to the first of each session.
            if (attempts == 1 && tutorialObject)
            {
                StopRoutine(tutorialRoutine_);
                tutorialRoutine_ = StartRoutine(ShowTutorialRoutine());
            }
            tarvel::CommonEvents::NotifyLevelStart(attempts, LevelId());
            onDrivingEnter.Invoke();
            break;
        }
        case GameState::Finish:
            // Opens this finish for one confirmation, and must come before onFinishEnter, whose
            // listeners may already confirm.
            finishConfirmed_ = false;
            SetGroup(finishObjects, true);
            PlayFinishParticle();
            tarvel::CommonEvents::NotifyLevelCompleted(Attempts(), LevelId(), false);
            SendCompleteCustom();
            onFinishEnter.Invoke();
            break;
        // Both chest states leave all groups and cameras off and raise no enter event; only
        // onStateChanged tells of them.
        case GameState::Chest:
        case GameState::MissionChest:
            break;
    }
}

void GameManager::SendCompleteCustom()
{
    // The publisher's "complete_custom" report goes to a service that this build does not bind yet; the
    // finish goes on without it, as it does whenever that service is missing.
}

bool GameManager::PlayerHasGas()
{
    // Playing is free on location 0, and everywhere when GasCount is 0. Otherwise one unit of
    // currencyForPlay must be there; with no such currency set, the answer is no and the popup
    // opens.
    if (LocationManager::CurrentLocation() <= 0 || GasAb::GasCount == 0)
        return true;
    if (currencyForPlay && CurrencySystem::HasEnough(*currencyForPlay, 1))
        return true;
    if (Popup* popup = noGasPopup.Get())
        popup->Open();
    return false;
}

void GameManager::StartDriving()
{
    // Charges under the same conditions as PlayerHasGas, but does not ask it again: the caller
    // checks first, then starts. The unit is spent before the state changes, so driving listeners
    // see the reduced balance.
    if (LocationManager::CurrentLocation() > 0 && GasAb::GasCount != 0 && currencyForPlay)
        CurrencySystem::Spend(*currencyForPlay, 1);
    SetState(GameState::Driving);
}

void GameManager::Finish(int coins, int airBonus)
{
    if (runAbandoned_)
        return;  // a finish of the run Restart abandoned, arriving during its fade
    lastFinishCoins = UpdateCoins(coins);
    lastFinishAirBonus = UpdateCoins(airBonus);
    const float distance = RunDistance();
    // Each started hundred of distance earns one ruby: 250 gives 3, 200 gives 2 and 0 gives none.
    lastFinishRubies = Mathf::CeilToInt(distance / 100.0f);
    // The pending amounts are what FinishButton pays, kept apart from the last-finish figures on
    // the labels. They are set before SetState because a finish listener may confirm at once.
    pendingCoins_ = SaturatingSum(lastFinishCoins, lastFinishAirBonus);
    pendingRubies_ = lastFinishRubies;
    SetState(GameState::Finish);
    UpdateFinishUI();
}

void GameManager::Finish()
{
    Finish(0, 0);
}

void GameManager::UpdateFinishUI()
{
    if (engine::Text* label = finishCoinsText.Get())
        label->SetText(
            engine::TextFormat::Format(finishCoinsFormat, CoinManager::FormatMoney(lastFinishCoins)));
    if (engine::Text* label = finishAirBonusText.Get())
        label->SetText(
            engine::TextFormat::Format(finishAirBonusFormat, CoinManager::FormatMoney(lastFinishAirBonus)));
    // Added in 64 bits, so two large amounts do not overflow in the label.
    if (engine::Text* label = finishTotalText.Get())
        label->SetText(engine::TextFormat::Format(
            finishTotalFormat,
            CoinManager::FormatMoney(static_cast<std::int64_t>(lastFinishCoins) + lastFinishAirBonus)));
    if (engine::Text* label = finishRubiesText.Get())
        label->SetText(engine::TextFormat::Format(finishRubiesFormat, lastFinishRubies));
    if (engine::Button* button = finishRewardedButton.Get())
    {
        AdvertController* ads = AdvertController::Instance.Get();
        // The rewarded button shows only if an ad for the placement is ready at this moment; it is
        // not checked again while the screen stays open.
        button->GetGameObject().SetActive(ads && ads->IsRewardedAvailable(finishRewardedPlacement));
    }
}

void GameManager::FinishButtonNormal()
{
    FinishButton(false);
}

void GameManager::FinishButtonRewarded()
{
    FinishButton(true);
}

void GameManager::OnFinishRewardedClick()
{
    // Stops an ad from opening when this finish is confirmed already. FinishButton tests the flag
    // again, as the finish may be confirmed while the ad runs.
    if (finishConfirmed_)
        return;
    AdvertController* ads = AdvertController::Instance.Get();
    if (!ads)
        return;
    // The ad ends later, when this manager may be gone, so the callback holds a Ref and not this.
    Ref<GameManager> self = this;
    ads->ShowRewarded(finishRewardedPlacement,
                      [self]
                      {
                          if (GameManager* manager = self.Get())
                              manager->FinishButton(true);
                      });
}

void GameManager::FinishButton(bool isRewarded)
{
    if (finishConfirmed_)
        return;  // one confirmation per finish: no second ad, report, flight or fade
    finishConfirmed_ = true;
    // With 120 coins and 30 air bonus, the normal button pays 150 and the rewarded one 450; rubies
    // follow the same factor.
    int multiplier = 1;
    if (isRewarded)
    {
        MissionSystem::ReportProgress("UseTheTripleIt", 1);
        multiplier = 3;
    }
    // Copied and cleared before paying, so no later path can pay the same earnings again.
    const int coins = pendingCoins_;
    const int rubies = pendingRubies_;
    pendingCoins_ = pendingRubies_ = 0;
    lastFinishCoins = lastFinishAirBonus = lastFinishRubies = 0;
    const int paidCoins = SaturatingProduct(multiplier, coins);
    // Paid before the flight, which is only show: the balance is right whether or not any
    // particles reach the counter.
    ApplyFinishRewards(paidCoins, SaturatingProduct(multiplier, rubies));

    CoinFlyToCounter* flight = CoinFlyToCounter::Instance.Get();
    engine::ParticleSystem* burst = finishParticle.Get();
    // The flight takes its start from live particles, so a burst that has already died out goes
    // straight to the transition.
    if (flight && burst && burst->ParticleCount() > 0)
    {
        if (CoinManager* wallet = CoinManager::Instance.Get())
        {
            // The wallet holds the coins already, so the shown amount is lowered by the same sum:
            // after a payout of 450 the counter keeps the old figure until the flight ends.
            wallet->ChangeVisualOffset(-paidCoins);
            wallet->UpdateUI();
        }
        Ref<GameManager> self = this;
        flight->PlayFromParticles(burst,
                                  [self]
                                  {
                                      // The wallet is handled apart from the manager, so the
                                      // counter returns to the true balance even if the manager is
                                      // gone by then.
                                      if (CoinManager* wallet = CoinManager::Instance.Get())
                                      {
                                          wallet->SetVisualOffset(0);
                                          wallet->UpdateUI();
                                      }
                                      if (GameManager* manager = self.Get())
                                          manager->TransitionAfterFinish();
                                  });
        return;
    }
    TransitionAfterFinish();
}

void GameManager::ApplyFinishRewards(int coins, int rubies)
{
    // Amounts of 0 or less are not passed on, and a missing wallet skips its own currency without
    // touching the other.
    if (CoinManager* wallet = CoinManager::Instance.Get(); wallet && coins > 0)
        wallet->AddCoins(coins);
    if (RubyManager* wallet = RubyManager::Instance.Get(); wallet && rubies > 0)
        wallet->AddRubies(rubies);
}

void GameManager::TransitionAfterFinish()
{
    if (transitionCanvasGroup)
    {
        // A fade still running is stopped first; two at once would write the same alpha against
        // each other.
        StopRoutine(transitionRoutine_);
        transitionRoutine_ = StartRoutine(TransitionToMenu());
    }
    else
        SetState(GameState::Menu);
}

// Covers the screen, changes to Menu behind the cover, holds, then uncovers.
Routine GameManager::TransitionToMenu()
{
    Ref<engine::CanvasGroup> group = transitionCanvasGroup;
    if (engine::CanvasGroup* g = group.Get())
    {
        g->alpha = 0.0f;
        g->GetGameObject().SetActive(true);
    }
    // Runs on scaled time, so a time scale of 0 would halt the fade and the menu would not come.
    co_await FadeAlpha(group, 0.0f, 1.0f, transitionFadeInDuration, &EaseOutQuad);
    // Comes only when the fade-in is complete, so the swap of groups and the camera cut stay
    // hidden. Until here the old state is still current.
    SetState(GameState::Menu);
    if (transitionHoldDuration > 0.0f)
        co_await engine::WaitSeconds{transitionHoldDuration};
    co_await FadeAlpha(group, 1.0f, 0.0f, transitionFadeOutDuration, &EaseInQuad);
    if (engine::CanvasGroup* g = group.Get())
        g->GetGameObject().SetActive(false);
}

void GameManager::Restart()
{
    // An abandoned run earns nothing, including a finish that was shown but not yet confirmed.
    pendingCoins_ = pendingRubies_ = 0;
    lastFinishCoins = lastFinishAirBonus = lastFinishRubies = 0;
    // Must precede the transition, whose fades run on scaled time and would crawl after a
    // slow-down.
    engine::Time::SetTimeScale(1.0f);
    tarvel::CommonEvents::NotifyLevelCompleted(Attempts(), LevelId(), false);
    // Set before the fade, during which the state is still the old one and a crash or a stop could
    // still report a finish. Entering Driving clears it.
    runAbandoned_ = true;
    if (transitionCanvasGroup)
    {
        StopRoutine(transitionRoutine_);
        transitionRoutine_ = StartRoutine(TransitionToMenu());
    }
    else
        SetState(GameState::Menu);
}

void GameManager::UpdateFirstPlayUI()
{
    const bool played = Attempts() > 0;
    // These objects are shown once any attempt is stored and hidden before that.
    SetGroup(hideUntilFirstPlay, played);
}

Routine GameManager::ShowTutorialRoutine()
{
    // The tutorial is looked up after each wait because it may be destroyed in between. Both waits
    // run one after the other, so it hides at tutorialShowDelay + tutorialDuration after the
    // start.
    co_await engine::WaitSeconds{tutorialShowDelay};
    if (GameObject* tutorial = tutorialObject.Get())
        tutorial->SetActive(true);
    co_await engine::WaitSeconds{tutorialDuration};
    if (GameObject* tutorial = tutorialObject.Get())
        tutorial->SetActive(false);
}

void GameManager::ApplyMenuCamPosition()
{
    GameObject* camera = menuCamera.Get();
    CarReference* cars = CarReference::Instance.Get();
    if (!camera || !cars)
        return;
    // The pose comes from the current car reference, so it is applied on every menu entry; without
    // a car reference the camera stays where it was.
    camera->GetTransform().SetPositionAndRotation(cars->menuCamPosition,
                                                  engine::Quaternion::Euler(cars->menuCamRotation));
}

void GameManager::CutCameraBlend()
{
    // Sets the default blend to 0 for the coming camera switch and leaves it to RestoreBlend to
    // put the old time back.
    engine::CameraRig* rig = engine::CameraRig::OfMainCamera();
    if (!rig)
        return;
    // A second cut before the restore keeps the value saved by the first, or every later blend is a cut.
    if (!blendCutPending_)
        savedBlendTime_ = rig->DefaultBlendTime();
    blendCutPending_ = true;
    rig->SetDefaultBlendTime(0.0f);
    // Each cut restarts the wait, so an older restore cannot end a newer cut early.
    StopRoutine(restoreBlendRoutine_);
    restoreBlendRoutine_ = StartRoutine(RestoreBlend());
}

Routine GameManager::RestoreBlend()
{
    // The zero blend time has to last until the rig has seen the menu camera switch on; restored
    // in the same frame, the switch could blend after all.
    co_await engine::WaitFrame{};
    if (engine::CameraRig* rig = engine::CameraRig::OfMainCamera())
        rig->SetDefaultBlendTime(savedBlendTime_);
    blendCutPending_ = false;
}

void GameManager::PlayFinishParticle()
{
    engine::ParticleSystem* burst = finishParticle.Get();
    if (!burst)
        return;
    engine::Transform& burstTransform = burst->GetTransform();
    // Remembered before any reparenting, for StopFinishParticle. Clearing the follow target drops
    // the body of the previous finish.
    finishParticleOriginalParent = burstTransform.Parent();
    finishParticleFollowTarget.Reset();

    CarReference* cars = CarReference::Instance.Get();
    RagdollOnCrash* ragdoll = cars ? cars->Ragdoll.Get() : nullptr;
    GameObject* character = ragdoll ? ragdoll->ragdollCharacter.Get() : nullptr;
    // An active ragdoll means the character has left the car, so the burst goes to it; otherwise
    // it goes to the car.
    if (character && character->ActiveInHierarchy())
    {
        // The first rigid body below the root stands for the character, and the root itself serves
        // if no child has one.
        engine::Transform* target = &character->GetTransform();
        for (engine::RigidBody* body : character->GetComponentsInChildren<engine::RigidBody>(true))
            if (&body->GetGameObject() != character)
            {
                target = &body->GetTransform();
                break;
            }
        finishParticleFollowTarget = target;
        burstTransform.SetPosition(target->Position() + Vector3::Up() * finishParticleYOffset);
    }
    else if (engine::Transform* car = cars ? cars->Car.Get() : nullptr)
    {
        // Placed under the car's parent rather than the car, so the burst stays at the finish spot
        // and does not turn with the car.
        burstTransform.SetParent(car->Parent(), false);
        burstTransform.SetPosition(car->Position() + Vector3::Up() * finishParticleYOffset);
    }
    burst->GetGameObject().SetActive(true);
    burst->Clear();
    burst->Play();
}

void GameManager::OnLateUpdate()
{
    // Follows the ragdoll by copying its position only, so the burst does not tumble with the
    // body. With the car as target the Ref is empty and nothing moves.
    engine::Transform* target = finishParticleFollowTarget.Get();
    engine::ParticleSystem* burst = finishParticle.Get();
    if (target && burst && burst->IsPlaying())
        burst->GetTransform().SetPosition(target->Position() + Vector3::Up() * finishParticleYOffset);
}

void GameManager::StopFinishParticle()
{
    engine::ParticleSystem* burst = finishParticle.Get();
    if (!burst)
        return;
    burst->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    burst->Clear();
    burst->GetGameObject().SetActive(false);
    // Empty until a first finish has played, so the menu at startup leaves the parent as it is.
    // Local values are kept, as with the reparenting in PlayFinishParticle.
    if (engine::Transform* parent = finishParticleOriginalParent.Get())
        burst->GetTransform().SetParent(parent, false);
}

}  // namespace game
