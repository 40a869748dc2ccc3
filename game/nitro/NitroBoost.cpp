/*
 * Drives the nitro button and the turbine-upgrade panel, with the card row around it, from the
 * game's state events. OnStart hooks the managers and the button; the handlers then refill
 * usesLeft, refresh the button and decide afresh whether the panel shows. A press starts the boost
 * on the current car's effect, whose finish event refreshes the button again. turbineVisible is
 * shared by the slides, the row placement and the pulse, so it has to be up to date before
 * PlaceRow or UpdatePulse runs. The gift and tutorial flags live in the settings store and so
 * outlast the component.
 */
#include "game/nitro/NitroBoost.h"

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/AdvertController.h"
#include "game/currency/DiamondManager.h"
#include "game/missions/MissionSystem.h"
#include "game/run/GameManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/vehicle/CarReference.h"
#include "game/vehicle/NitroBoostEffect.h"

namespace game
{

using engine::SettingsStore;

void NitroBoost::Reflect(engine::TypeBuilder<NitroBoost>& t)
{
    t.Name("game::NitroBoost").Base<engine::Component>();
    t.Field("requiredTurbineLevel", &NitroBoost::requiredTurbineLevel);
    t.Field("maxNitroTurbineLevel", &NitroBoost::maxNitroTurbineLevel);
    t.Field("turbineUpgradeObject", &NitroBoost::turbineUpgradeObject);
    t.Field("turbineSlideTime", &NitroBoost::turbineSlideTime);
    t.Field("upgradeRow", &NitroBoost::upgradeRow);
    t.Field("rowShiftWithoutTurbine", &NitroBoost::rowShiftWithoutTurbine)
        .Tooltip("half a card and its gap keeps the rest centred");
    t.Field("requiredAttempts", &NitroBoost::requiredAttempts);
    t.Field("turbineLabel", &NitroBoost::turbineLabel);
    t.Field("unlockText", &NitroBoost::unlockText);
    t.Field("upgradeText", &NitroBoost::upgradeText);
    t.Field("diamondGiftAmount", &NitroBoost::diamondGiftAmount);
    t.Field("pulseScale", &NitroBoost::pulseScale);
    t.Field("pulseDuration", &NitroBoost::pulseDuration);
    t.Field("nitroBounceScale", &NitroBoost::nitroBounceScale);
    t.Field("nitroBounceDuration", &NitroBoost::nitroBounceDuration);
    t.Field("nitroButton", &NitroBoost::nitroButton);
    t.Method("OnNitroPressed", &NitroBoost::OnNitroPressed);
}

// Looked up afresh on each call, so a change of car is picked up. The result is null without a car
// reference or an effect, and callers have to check it.
NitroBoostEffect* NitroBoost::CurrentEffect()
{
    CarReference* cars = CarReference::Instance.Get();
    return cars ? cars->NitroEffect.Get() : nullptr;
}

bool NitroBoost::IsUnlocked() const
{
    // Decided before the manager is looked up, so a requirement of 0 or less unlocks the nitro
    // even without an UpgradeManager; any higher requirement then stays locked.
    if (requiredTurbineLevel <= 0)
        return true;
    const UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    return upgrades && upgrades->TurbineLevel() >= requiredTurbineLevel;
}

int NitroBoost::UsesPerRun() const
{
    const AdvertController* ads = AdvertController::Instance.Get();
    return ads && ads->DoubleBooster() ? 2 : 1;
}

// A missing upgrade manager reads as below the maximum, at start and later alike.
bool NitroBoost::PanelOffered() const
{
    // With the defaults of 3 attempts and level 10, the panel is offered from the third attempt on
    // while the turbine is at level 9 or lower.
    if (!GameManager::Instance || GameManager::Attempts() < requiredAttempts)
        return false;
    const UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    return !(upgrades && upgrades->TurbineLevel() >= maxNitroTurbineLevel);
}

void NitroBoost::OnStart()
{
    if (engine::Button* button = nitroButton.Get())
        clickListener_ = button->onClick.AddListener([this] { OnNitroPressed(); });
    if (GameManager* manager = GameManager::Instance.Get())
    {
        drivingListener_ = manager->onDrivingEnter.AddListener([this] { OnDrivingEnter(); });
        slingshotListener_ = manager->onSlingshotEnter.AddListener([this] { OnRoundReset(); });
        menuListener_ = manager->onMenuEnter.AddListener([this] { OnMenuEnter(); });
        finishListener_ = manager->onFinishEnter.AddListener([this] { OnFinish(); });
    }
    if (UpgradeManager* upgrades = UpgradeManager::Instance.Get())
        turbineListener_ =
            upgrades->OnTurbineLevelChanged.Add([this](int level) { OnTurbineLevelChanged(level); });

    if (engine::RectTransform* panel = turbineUpgradeObject.Get())
    {
        // Both positions derive from where the panel stands now, so they must be read before it is
        // moved. A panel at x = 40 on a screen 1080 wide hides at x = 1120.
        turbineShowPos = panel->AnchoredPosition();
        turbineHidePos = turbineShowPos + engine::Vector2(static_cast<float>(engine::Screen::Width()), 0.0f);
        // Hiding is done by position, not by deactivation, so the object is switched on even when
        // it starts off screen.
        panel->GetGameObject().SetActive(true);
        turbineVisible = PanelOffered();
        panel->SetAnchoredPosition(turbineVisible ? turbineShowPos : turbineHidePos);
    }
    // Must be read before the first PlaceRow, which moves the row; read later, it would already
    // contain the shift.
    if (engine::RectTransform* row = upgradeRow.Get())
        rowCentredPos = row->AnchoredPosition();
    PlaceRow(false);
    RefreshButton();
    UpdateCaption();
}

// The listeners capture this, so they have to come off before the component is gone. A manager
// that no longer exists is skipped.
void NitroBoost::OnDestroy()
{
    if (engine::Button* button = nitroButton.Get())
        button->onClick.RemoveListener(clickListener_);
    if (GameManager* manager = GameManager::Instance.Get())
    {
        manager->onDrivingEnter.RemoveListener(drivingListener_);
        manager->onSlingshotEnter.RemoveListener(slingshotListener_);
        manager->onMenuEnter.RemoveListener(menuListener_);
        manager->onFinishEnter.RemoveListener(finishListener_);
    }
    if (UpgradeManager* upgrades = UpgradeManager::Instance.Get())
        upgrades->OnTurbineLevelChanged.Remove(turbineListener_);
    Unsubscribe();
    pulseTween.Kill();
    nitroBounceTween.Kill();
    turbineSlideTween.Kill();
}

void NitroBoost::Unsubscribe()
{
    // Uses the remembered effect, not CurrentEffect(), because effectListener_ belongs to the
    // effect it was added to, even if the car has changed since.
    if (NitroBoostEffect* effect = subscribedEffect.Get())
        effect->OnBoostFinished.Remove(effectListener_);
    subscribedEffect.Reset();
    effectListener_ = 0;
}

void NitroBoost::RefreshButton()
{
    engine::Button* button = nitroButton.Get();
    if (!button)
        return;
    const bool unlocked = IsUnlocked();
    const NitroBoostEffect* effect = CurrentEffect();
    button->GetGameObject().SetActive(unlocked);
    // Relies on IsBoosting() being false by the time OnBoostFinished is raised; otherwise the
    // refresh that follows a boost would leave the button disabled with uses remaining.
    button->SetInteractable(unlocked && usesLeft > 0 && !(effect && effect->IsBoosting()));
}

void NitroBoost::UpdateCaption()
{
    engine::Text* label = turbineLabel.Get();
    const UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    if (label && upgrades)
        label->SetText(upgrades->TurbineLevel() < 2 ? unlockText : upgradeText);
}

// Returns early when the panel is already visible, so repeated visibility checks do not restart
// the slide. The flag changes before PlaceRow, which reads it to pick the row's target.
void NitroBoost::SlideIn()
{
    engine::RectTransform* panel = turbineUpgradeObject.Get();
    if (!panel || turbineVisible)
        return;
    turbineVisible = true;
    turbineSlideTween.Kill();
    panel->GetGameObject().SetActive(true);
    turbineSlideTween = engine::UiTweens::AnchorPos(*panel, turbineShowPos, turbineSlideTime)
                            .SetEase(engine::EaseType::OutBack);
    PlaceRow(true);
}

void NitroBoost::SlideOut()
{
    engine::RectTransform* panel = turbineUpgradeObject.Get();
    if (!panel || !turbineVisible)
        return;
    turbineVisible = false;
    turbineSlideTween.Kill();
    turbineSlideTween = engine::UiTweens::AnchorPos(*panel, turbineHidePos, turbineSlideTime)
                            .SetEase(engine::EaseType::InBack);
    PlaceRow(true);
}

void NitroBoost::PlaceRow(bool animate)
{
    engine::RectTransform* row = upgradeRow.Get();
    if (!row)
        return;
    // Computed from the fixed centred position, not the current one, so repeated calls cannot add
    // up. With a shift of 120 and a centre of x = 0, the row goes to 120 without the panel and
    // back to 0 with it.
    const engine::Vector2 target =
        rowCentredPos + engine::Vector2(turbineVisible ? 0.0f : rowShiftWithoutTurbine, 0.0f);
    // Killed in both branches, since a slide still running would overwrite a position set
    // directly.
    rowSlideTween.Kill();
    if (animate && turbineSlideTime > 0.0f)
        rowSlideTween = engine::UiTweens::AnchorPos(*row, target, turbineSlideTime);
    else
        row->SetAnchoredPosition(target);
}

void NitroBoost::UpdateTurbineUpgradeVisibility()
{
    // Runs before UpdatePulse, which needs the turbineVisible value set by the slide.
    if (PanelOffered())
        SlideIn();
    else
        SlideOut();

    SettingsStore& store = SettingsStore::Current();
    // Tests the attempts alone, not PanelOffered(), so a turbine already at the maximum level does
    // not hold the gift back.
    if (GameManager::Instance && GameManager::Attempts() >= requiredAttempts && diamondGiftAmount > 0 &&
        store.GetInt(DIAMOND_GIFT_KEY, 0) == 0)
    {
        // Marked given only together with the diamonds, so a missing wallet retries next time.
        if (DiamondManager* diamonds = DiamondManager::Instance.Get())
        {
            // The flag is saved before the diamonds are added, so an interruption in between
            // cannot lead to a second gift.
            store.SetInt(DIAMOND_GIFT_KEY, 1);
            store.Save();
            diamonds->AddDiamonds(diamondGiftAmount);
            engine::Log::Info("[NitroBoost] Подарок за разблокировку турбины: {0} алмазов!",
                              diamondGiftAmount);
        }
    }
    UpdateCaption();
    UpdatePulse();
}

void NitroBoost::UpdatePulse()
{
    engine::RectTransform* panel = turbineUpgradeObject.Get();
    const UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    const bool pulse =
        panel && turbineVisible && upgrades && upgrades->TurbineLevel() <= 1 && upgrades->CanUpgradeTurbine();
    if (pulse)
    {
        // A running pulse is left alone; restarting it on every refresh would make the panel jump
        // back to scale one.
        if (pulseTween.IsActive())
            return;
        panel->GetTransform().SetLocalScale(engine::Vector3::One());
        pulseTween = engine::Tweens::Scale(panel->GetTransform(), pulseScale, pulseDuration)
                         .SetEase(engine::EaseType::InOutSine)
                         .SetLoops(-1, engine::LoopType::Yoyo);
        return;
    }
    // Killing the loop freezes the scale wherever it was, so it is put back to one by hand.
    pulseTween.Kill();
    if (panel)
        panel->GetTransform().SetLocalScale(engine::Vector3::One());
}

void NitroBoost::StartBounce()
{
    engine::Button* button = nitroButton.Get();
    if (!button)
        return;
    nitroBounceTween.Kill();
    // The yoyo swings between the scale at its start and nitroBounceScale, so it must begin at
    // one: with the defaults, 1.0 to 1.2 in 0.4 s and back in another 0.4 s.
    button->GetTransform().SetLocalScale(engine::Vector3::One());
    nitroBounceTween = engine::Tweens::Scale(button->GetTransform(), nitroBounceScale, nitroBounceDuration)
                           .SetEase(engine::EaseType::InOutSine)
                           .SetLoops(-1, engine::LoopType::Yoyo);
}

void NitroBoost::StopBounce()
{
    nitroBounceTween.Kill();
    if (engine::Button* button = nitroButton.Get())
        button->GetTransform().SetLocalScale(engine::Vector3::One());
}

void NitroBoost::StopEffectBoost()
{
    if (NitroBoostEffect* effect = CurrentEffect())
        effect->StopBoost();
}

void NitroBoost::OnDrivingEnter()
{
    usesLeft = UsesPerRun();
    // Drops the previous run's listener first; otherwise an unchanged car would refresh the button
    // once more per boost after each run.
    Unsubscribe();
    if (NitroBoostEffect* effect = CurrentEffect())
    {
        subscribedEffect = effect;
        effectListener_ = effect->OnBoostFinished.Add([this] { RefreshButton(); });
    }
    RefreshButton();
    if (IsUnlocked() && SettingsStore::Current().GetInt(NITRO_TUTORIAL_KEY, 0) == 0 && nitroButton)
        StartBounce();
}

void NitroBoost::OnNitroPressed()
{
    NitroBoostEffect* effect = CurrentEffect();
    // Repeats the button's own conditions because Reflect also exposes this method by name, so a
    // call need not come through an interactable button.
    if (usesLeft <= 0 || !IsUnlocked() || !effect || effect->IsBoosting())
        return;
    // Nothing is spent on a boost that could not start.
    if (!effect->StartBoost())
        return;
    StopBounce();
    SettingsStore& store = SettingsStore::Current();
    if (store.GetInt(NITRO_TUTORIAL_KEY, 0) == 0)
    {
        store.SetInt(NITRO_TUTORIAL_KEY, 1);
        store.Save();
    }
    MissionSystem::ReportProgress("UseNitro", 1);
    // With two uses, the first press leaves 1 and the finish event enables the button again; the
    // second leaves 0 and it stays disabled until a refill.
    --usesLeft;
    if (engine::Button* button = nitroButton.Get())
        button->SetInteractable(false);
}

void NitroBoost::OnRoundReset()
{
    // The boost is stopped before RefreshButton, which would otherwise see it running and disable
    // the button despite the refilled uses.
    StopEffectBoost();
    StopBounce();
    usesLeft = UsesPerRun();
    RefreshButton();
    UpdateTurbineUpgradeVisibility();
}

void NitroBoost::OnMenuEnter()
{
    StopEffectBoost();
    StopBounce();
    usesLeft = UsesPerRun();
    RefreshButton();
    UpdateCaption();
    if (engine::RectTransform* panel = turbineUpgradeObject.Get())
    {
        // Clearing the flag and parking the panel off screen lets the update below slide it in
        // anew on each menu visit; with the flag still set, SlideIn would return at once.
        turbineVisible = false;
        turbineSlideTween.Kill();
        panel->SetAnchoredPosition(turbineHidePos);
        PlaceRow(false);
    }
    UpdateTurbineUpgradeVisibility();
}

void NitroBoost::OnFinish()
{
    StopEffectBoost();
    StopBounce();
}

// The level argument is ignored because the update reads the UpgradeManager itself, so the manager
// must hold the new level before it raises the event.
void NitroBoost::OnTurbineLevelChanged(int /*level*/)
{
    UpdateTurbineUpgradeVisibility();
}

}  // namespace game
