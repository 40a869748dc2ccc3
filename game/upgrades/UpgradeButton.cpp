/*
 * Shows one upgrade track on a button and buys its next level on a click, with coins or, except
 * for the turbine, with diamonds in fallback mode. Managers may appear late, so OnStart subscribes
 * to those present and a routine waits for the rest. Currency and level changes then lead to
 * UpdateUI, which settles isDiamondMode; OnClick and IsAffordable follow that mode. Enabled
 * buttons also sit in a common list, whose first entry now and then nudges a random affordable
 * one.
 */
#include "game/upgrades/UpgradeButton.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/currency/CoinManager.h"
#include "game/currency/DiamondManager.h"
#include "game/run/GameManager.h"
#include "game/run/LocationData.h"
#include "game/run/LocationManager.h"
#include "game/upgrades/UpgradeManager.h"

namespace game
{

namespace
{
float Now()
{
    return engine::Time::TimeSinceStart();
}
}  // namespace

void UpgradeButton::Reflect(engine::TypeBuilder<UpgradeButton>& t)
{
    t.Name("game::UpgradeButton").Base<engine::Component>();
    t.Field("upgradeType", &UpgradeButton::upgradeType);
    t.Field("priceText", &UpgradeButton::priceText);
    t.Field("levelText", &UpgradeButton::levelText);
    t.Field("button", &UpgradeButton::button).Tooltip("main button; the one on this object when not set");
    t.Field("incomeMultiplierText", &UpgradeButton::incomeMultiplierText);
    t.Field("incomeMultiplierFormat", &UpgradeButton::incomeMultiplierFormat).Tooltip("{0} = the multiplier");
    t.Field("levelIndicators", &UpgradeButton::levelIndicators);
    t.Field("purchaseAudioSource", &UpgradeButton::purchaseAudioSource);
    t.Field("purchaseSound", &UpgradeButton::purchaseSound);
    t.Field("purchaseVolume", &UpgradeButton::purchaseVolume).Range(0.0, 1.0);
    t.Field("purchasePitchMin", &UpgradeButton::purchasePitchMin);
    t.Field("purchasePitchMax", &UpgradeButton::purchasePitchMax);
    t.Field("bounceScale", &UpgradeButton::bounceScale);
    t.Field("bounceDuration", &UpgradeButton::bounceDuration).Tooltip("purchase bounce (s)");
    t.Field("currencySpriteIndex", &UpgradeButton::currencySpriteIndex);
    t.Field("diamondFallbackObject", &UpgradeButton::diamondFallbackObject).Tooltip("shown in diamond mode");
    t.Field("diamondFallbackButton", &UpgradeButton::diamondFallbackButton);
    t.Field("diamondFallbackPriceText", &UpgradeButton::diamondFallbackPriceText);
    t.Field("diamondSpriteIndex", &UpgradeButton::diamondSpriteIndex);
    t.Field("upgradeIcon", &UpgradeButton::upgradeIcon).Tooltip("car only: the location's car upgrade icon");
    t.Field("nudgeStartDelay", &UpgradeButton::nudgeStartDelay).Tooltip("first nudge after a menu entry (s)");
    t.Field("nudgeInterval", &UpgradeButton::nudgeInterval).Tooltip("time between nudges (s)");
    t.Field("nudgeAngle", &UpgradeButton::nudgeAngle).Tooltip("punch rotation (degrees)");
    t.Field("nudgeDuration", &UpgradeButton::nudgeDuration).Tooltip("punch length (s)");
    t.Field("nudgeVibrato", &UpgradeButton::nudgeVibrato);
    t.Field("showDiamondFallback", &UpgradeButton::showDiamondFallback);
    t.Method("OnClick", &UpgradeButton::OnClick);
    t.Method("UpdateUI", &UpgradeButton::UpdateUI);
    t.Method("ShowDiamondPopup", &UpgradeButton::ShowDiamondPopup);
}

// Runs from both OnEnable and OnStart, so it searches first. A button listed twice would be twice
// as likely to be picked for a nudge.
void UpgradeButton::Register()
{
    for (const auto& registered : allButtons)
        if (registered == this)
            return;
    allButtons.emplace_back(this);
}

void UpgradeButton::Unregister()
{
    // Dead entries are dropped as well: one left at the front would match no button in OnUpdate,
    // and the nudges would stop.
    std::erase_if(allButtons, [this](const engine::Ref<UpgradeButton>& b) { return b.Get() == this || !b; });
}

void UpgradeButton::OnEnable()
{
    Register();
}

void UpgradeButton::OnDisable()
{
    Unregister();
}

void UpgradeButton::OnStart()
{
    if (!button)
        button = GetComponent<engine::Button>();
    if (engine::Button* main = button.Get())
    {
        clickListener_ = main->onClick.AddListener([this] { OnClick(); });
        // Remembered apart from the button field, so that Unsubscribe finds the object that really
        // holds the listener even if the field is changed later.
        wiredButton_ = main;
    }
    if (engine::Button* fallback = diamondFallbackButton.Get())
    {
        fallbackClickListener_ = fallback->onClick.AddListener([this] { OnClick(); });
        wiredFallbackButton_ = fallback;
    }
    TrySubscribe();
    // The routine is needed only when at least one manager was missing; otherwise the
    // subscriptions are already complete.
    if (!subscribedToCoins || !subscribedToDiamonds || !subscribedToUpgrades)
        waitRoutine_ = StartRoutine(WaitForSingletons());
    UpdateUI();
    // The icon is set once, from the location current at start. Other tracks, and a location
    // without an icon, keep the sprite already in place.
    if (engine::Image* icon = upgradeIcon.Get();
        icon && upgradeType == UpgradeType::Car && LocationManager::Instance)
        if (auto data = LocationManager::Instance->CurrentData(); data && data->carUpgradeIcon)
            icon->sprite = data->carUpgradeIcon;
    Register();
    if (GameManager* manager = GameManager::Instance.Get())
    {
        menuEnterListener_ = manager->onMenuEnter.AddListener([this] { ResetNudgeTimer(); });
        menuSource_ = manager;
    }
    // The first nudge waits nudgeStartDelay from here, and a menu entry starts that wait again.
    nextNudgeTime = Now() + nudgeStartDelay;
}

// Can be called repeatedly: each manager has a flag that stops a second subscription. Without the
// flags, the retry after waiting would add a second listener and overwrite the first id, leaving
// one that Unsubscribe could not remove.
void UpgradeButton::TrySubscribe()
{
    // The number passed by the events is ignored, because UpdateUI reads the whole state afresh.
    // This lets one lambda serve currencies and levels alike.
    auto refresh = [this](int)
    {
        UpdateUI();
    };
    if (CoinManager* coins = CoinManager::Instance.Get(); coins && !subscribedToCoins)
    {
        coinsListener_ = coins->OnCoinsChanged.Add(refresh);
        coinsSource_ = coins;
        subscribedToCoins = true;
    }
    if (DiamondManager* diamonds = DiamondManager::Instance.Get(); diamonds && !subscribedToDiamonds)
    {
        diamondsListener_ = diamonds->OnDiamondsChanged.Add(refresh);
        diamondsSource_ = diamonds;
        subscribedToDiamonds = true;
    }
    if (UpgradeManager* upgrades = UpgradeManager::Instance.Get(); upgrades && !subscribedToUpgrades)
    {
        // Listens to the other tracks too, since a purchase there can change whether any coin
        // upgrade is affordable, and with it the diamond mode here.
        levelListeners_[0] = upgrades->OnCarLevelChanged.Add(refresh);
        levelListeners_[1] = upgrades->OnRopeLevelChanged.Add(refresh);
        levelListeners_[2] = upgrades->OnIncomeLevelChanged.Add(refresh);
        levelListeners_[3] = upgrades->OnTurbineLevelChanged.Add(refresh);
        upgradesSource_ = upgrades;
        subscribedToUpgrades = true;
    }
}

engine::Routine UpgradeButton::WaitForSingletons()
{
    // Checks once a frame until the three managers exist together. Subscriptions already made in
    // OnStart keep the button up to date meanwhile.
    while (!CoinManager::Instance || !DiamondManager::Instance || !UpgradeManager::Instance)
        co_await engine::WaitFrame{};
    TrySubscribe();
    UpdateUI();
}

// Takes listeners off the objects they were added to, not off the current singletons, which may
// have been replaced. A null source means nothing was subscribed or its owner is gone. Clearing
// the Refs and flags at the end makes a second call do nothing and lets TrySubscribe start over.
void UpgradeButton::Unsubscribe()
{
    if (engine::Button* main = wiredButton_.Get())
        main->onClick.RemoveListener(clickListener_);
    if (engine::Button* fallback = wiredFallbackButton_.Get())
        fallback->onClick.RemoveListener(fallbackClickListener_);
    if (CoinManager* coins = coinsSource_.Get())
        coins->OnCoinsChanged.Remove(coinsListener_);
    if (DiamondManager* diamonds = diamondsSource_.Get())
        diamonds->OnDiamondsChanged.Remove(diamondsListener_);
    if (UpgradeManager* upgrades = upgradesSource_.Get())
    {
        upgrades->OnCarLevelChanged.Remove(levelListeners_[0]);
        upgrades->OnRopeLevelChanged.Remove(levelListeners_[1]);
        upgrades->OnIncomeLevelChanged.Remove(levelListeners_[2]);
        upgrades->OnTurbineLevelChanged.Remove(levelListeners_[3]);
    }
    if (GameManager* manager = menuSource_.Get())
        manager->onMenuEnter.RemoveListener(menuEnterListener_);
    wiredButton_.Reset();
    wiredFallbackButton_.Reset();
    coinsSource_.Reset();
    diamondsSource_.Reset();
    upgradesSource_.Reset();
    menuSource_.Reset();
    subscribedToCoins = subscribedToDiamonds = subscribedToUpgrades = false;
}

void UpgradeButton::OnDestroy()
{
    // Both tweens write to this object's transform, so they must end before it does.
    bounceTween.Kill();
    nudgeTween.Kill();
    Unregister();
    Unsubscribe();
}

UpgradeButton::TrackState UpgradeButton::ReadTrack() const
{
    TrackState state;
    // Dereferenced without a test: a caller must first make sure the manager exists, as UpdateUI
    // does.
    const UpgradeManager& m = *UpgradeManager::Instance;
    switch (upgradeType)
    {
        case UpgradeType::Car:
            // The values are matched by position: price, level, whether it can be bought, whether
            // it is at the maximum. Reordering TrackState means changing each case here.
            state = {m.GetCarUpgradePrice(), m.CarLevel(), m.CanUpgradeCar(), m.IsCarMaxLevel()};
            break;
        case UpgradeType::Rope:
            state = {m.GetRopeUpgradePrice(), m.RopeLevel(), m.CanUpgradeRope(), m.IsRopeMaxLevel()};
            break;
        case UpgradeType::Income:
            state = {m.GetIncomeUpgradePrice(), m.IncomeLevel(), m.CanUpgradeIncome(), m.IsIncomeMaxLevel()};
            break;
        case UpgradeType::Turbine:
            state = {m.GetTurbineUpgradePrice(), m.TurbineLevel(), m.CanUpgradeTurbine(),
                     m.IsTurbineMaxLevel()};
            break;
    }
    return state;
}

// Redraws the button from the managers' current state and settles the payment mode on the way. The
// mode comes first because it decides which price label and button are updated. Without an upgrade
// manager the display stays as it is.
void UpgradeButton::UpdateUI()
{
    UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    if (!upgrades)
        return;
    const TrackState track = ReadTrack();
    const bool isTurbine = upgradeType == UpgradeType::Turbine;
    // Here the flag is only cleared, as soon as coins suffice for some upgrade; OnClick decides it
    // anew after a purchase.
    if (showDiamondFallback && upgrades->CanAffordAnyCoinUpgrade())
        showDiamondFallback = false;
    // A track at its maximum stays in coin mode, so the main label can read MAX. The turbine stays
    // out as well, since its own click leads to the diamond store.
    isDiamondMode = !track.isMax && !isTurbine && showDiamondFallback;

    if (!isDiamondMode)
    {
        if (engine::Text* label = priceText.Get())
        {
            const std::string money = CoinManager::FormatMoney(track.price);
            // The sprite tag places the currency icon in front of the amount; at the maximum level
            // the word replaces both.
            label->SetText(track.isMax ? std::string("MAX")
                                       : engine::TextFormat::Format("<sprite index={0}> {1}",
                                                                    currencySpriteIndex, money));
        }
        if (engine::Button* main = button.Get())
        {
            // The turbine button is locked only at its maximum, the others whenever canUpgrade is
            // false.
            main->SetInteractable(isTurbine ? !track.isMax : track.canUpgrade);
            if (isTurbine)
            {
                // Still clickable, to reach the diamond store, yet it must read as out of reach as a coin
                // card does.
                if (!authoredNormalColor_)
                    authoredNormalColor_ = main->colors.normalColor;
                // The authored colour is captured once, before the first overwrite. Capturing it
                // on each pass would sooner or later take the disabled colour for the normal one,
                // and the button would stay grey.
                main->colors.normalColor =
                    track.canUpgrade || track.isMax ? *authoredNormalColor_ : main->colors.disabledColor;
            }
        }
    }
    else
    {
        if (engine::Text* label = diamondFallbackPriceText.Get())
            label->SetText(engine::TextFormat::Format("<sprite index={0}>{1}", diamondSpriteIndex,
                                                      upgrades->GetDiamondFallbackPrice()));
        // Clickable even without enough diamonds, because OnClick then opens the store popup.
        if (engine::Button* fallback = diamondFallbackButton.Get())
            fallback->SetInteractable(true);
    }
    // Runs in both modes, so that leaving diamond mode also hides the fallback object.
    if (engine::GameObject* fallbackObject = diamondFallbackObject.Get())
        fallbackObject->SetActive(isDiamondMode);

    if (engine::Text* label = levelText.Get())
        label->SetText(std::to_string(track.level));
    if (upgradeType == UpgradeType::Income)
        if (engine::Text* label = incomeMultiplierText.Get())
            label->SetText(
                engine::TextFormat::Format(incomeMultiplierFormat, upgrades->CurrentIncomeMultiplier()));

    const int count = static_cast<int>(levelIndicators.size());
    // Also keeps the modulo below from dividing by zero when no pips are set.
    if (count > 0)
    {
        // The pips fill up and start again every `count` levels.
        const int filled = (track.level - 1) % count;
        // With five pips, level 1 gives filled 0 and lights one, level 5 gives 4 and lights five,
        // and level 6 is back to one.
        for (int i = 0; i < count; ++i)
            if (engine::GameObject* pip = levelIndicators[static_cast<size_t>(i)].Get())
                pip->SetActive(i <= filled);
    }
}

// Chooses between the turbine, coin and diamond paths, each of which yields whether the purchase
// went through and the level after it. Too few diamonds, or a turbine that cannot be bought yet,
// open the popup and end the click. A refused purchase only refreshes the display; a successful
// one adds sound, bounce and a new nudge delay.
void UpgradeButton::OnClick()
{
    UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    if (!upgrades)
    {
        engine::Log::Error("UpgradeManager не найден!");
        return;
    }
    bool bought = false;
    int level = 0;
    if (upgradeType == UpgradeType::Turbine)
    {
        // At the maximum level more diamonds would not help, so the popup is kept for a turbine
        // that still has levels to buy.
        if (!upgrades->CanUpgradeTurbine() && !upgrades->IsTurbineMaxLevel())
        {
            ShowDiamondPopup();
            return;
        }
        bought = upgrades->UpgradeTurbine();
        level = upgrades->TurbineLevel();
    }
    else if (!isDiamondMode)
    {
        // The mode is the one set by the last UpdateUI, so the click pays in the currency the
        // button was showing.
        switch (upgradeType)
        {
            case UpgradeType::Car:
                bought = upgrades->UpgradeCar();
                level = upgrades->CarLevel();
                break;
            case UpgradeType::Rope:
                bought = upgrades->UpgradeRope();
                level = upgrades->RopeLevel();
                break;
            // Stands for Income here: Turbine was dealt with above, and Car and Rope have their
            // own cases.
            default:
                bought = upgrades->UpgradeIncome();
                level = upgrades->IncomeLevel();
                break;
        }
    }
    else
    {
        DiamondManager* diamonds = DiamondManager::Instance.Get();
        // The balance is tested before buying, so that a shortage leads to the popup and not just
        // to a refused purchase.
        if (!diamonds || !diamonds->HasEnough(upgrades->GetDiamondFallbackPrice()))
        {
            ShowDiamondPopup();
            return;
        }
        switch (upgradeType)
        {
            case UpgradeType::Car:
                bought = upgrades->UpgradeCarWithDiamonds();
                level = upgrades->CarLevel();
                break;
            case UpgradeType::Rope:
                bought = upgrades->UpgradeRopeWithDiamonds();
                level = upgrades->RopeLevel();
                break;
            default:
                bought = upgrades->UpgradeIncomeWithDiamonds();
                level = upgrades->IncomeLevel();
                break;
        }
    }
    if (!bought)
    {
        UpdateUI();
        return;
    }
    PlayPurchaseSound(level);
    PlayBounce();
    // A player who has just bought needs no hint, so the next nudge is put off by a full interval.
    nextNudgeTime = Now() + nudgeInterval;
    // Offers diamonds next if the purchase left no coin upgrade within reach. A turbine purchase
    // leaves the choice as it was.
    if (upgradeType != UpgradeType::Turbine)
        showDiamondFallback = !upgrades->CanAffordAnyCoinUpgrade();
    // Must follow the line that sets showDiamondFallback, since UpdateUI turns that flag into
    // isDiamondMode.
    UpdateUI();
}

// Gives the level's place in its round of pips as a fraction from 0 to 1, for levels from 1 up.
// With five pips, level 1 gives 0, level 3 gives 2 / 4 = 0.5, level 5 gives 1 and level 6 starts
// again at 0.
float UpgradeButton::PitchFraction(int level, int indicatorCount)
{
    if (indicatorCount >= 2)
        return static_cast<float>((level - 1) % indicatorCount) / static_cast<float>(indicatorCount - 1);
    // A single pip would make the divisor 0, so the pitch stays at its lowest value.
    if (indicatorCount == 1)
        return 0.0f;
    // Without pips the pitch still climbs, in rounds of five levels.
    return static_cast<float>((level - 1) % 5) / 4.0f;
}

void UpgradeButton::PlayPurchaseSound(int level)
{
    engine::AudioSource* source = purchaseAudioSource.Get();
    if (!source || !purchaseSound)
        return;
    // The pitch rises along the pips and drops when they start again.
    const float t = engine::Mathf::Clamp01(PitchFraction(level, static_cast<int>(levelIndicators.size())));
    // Linear between the two limits: 1.0 and 1.4 with t at 0.5 give 1.2. The pitch is a property
    // of the source, so it is set again before each shot.
    source->pitch = purchasePitchMin + t * (purchasePitchMax - purchasePitchMin);
    source->PlayOneShot(purchaseSound, purchaseVolume);
}

void UpgradeButton::PlayBounce()
{
    // A bounce still running is stopped and the scale set back to 1, so quick purchases in a row
    // do not start from a half-grown size.
    bounceTween.Kill();
    engine::Transform& target = GetTransform();
    target.SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    bounceTween = engine::Sequence::Create();
    // Growing takes 40 % of the time and settling 60 %: a bounceDuration of 0.5 s splits into 0.2
    // s and 0.3 s.
    bounceTween
        .Append(engine::Tweens::Scale(target, bounceScale, 0.4f * bounceDuration)
                    .SetEase(engine::EaseType::OutQuad))
        .Append(
            engine::Tweens::Scale(target, 1.0f, 0.6f * bounceDuration).SetEase(engine::EaseType::OutBounce));
}

void UpgradeButton::PlayNudge()
{
    nudgeTween.Kill();
    engine::Transform& target = GetTransform();
    // A punch cut short leaves the button tilted; starting from identity keeps such tilts from
    // adding up.
    target.SetLocalRotation(engine::Quaternion::Identity());
    nudgeTween = engine::Tweens::PunchRotation(target, engine::Vector3(0.0f, 0.0f, nudgeAngle), nudgeDuration,
                                               nudgeVibrato, 0.0f)
                     .SetEase(engine::EaseType::OutQuad);
}

bool UpgradeButton::IsAffordable() const
{
    UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    if (!upgrades)
        return false;
    // Follows the currency the button currently shows, so a button in diamond mode is judged by
    // the diamond balance and not by coins.
    if (isDiamondMode)
        return DiamondManager::Instance &&
               DiamondManager::Instance->HasEnough(upgrades->GetDiamondFallbackPrice());
    switch (upgradeType)
    {
        case UpgradeType::Car:
            return upgrades->CanUpgradeCar();
        case UpgradeType::Rope:
            return upgrades->CanUpgradeRope();
        case UpgradeType::Income:
            return upgrades->CanUpgradeIncome();
        case UpgradeType::Turbine:
            return upgrades->CanUpgradeTurbine();
    }
    return false;
}

void UpgradeButton::OnUpdate()
{
    // One button drives the shared nudge clock for all of them.
    if (allButtons.empty() || allButtons.front().Get() != this)
        return;
    // When the first button is disabled, Unregister moves the next one to the front, and that one
    // takes over the clock.
    UpdateNudge();
}

void UpgradeButton::UpdateNudge()
{
    GameManager* manager = GameManager::Instance.Get();
    // Outside the menu the deadline may pass unused; entering the menu sets a fresh one through
    // ResetNudgeTimer.
    if (!manager || !manager->IsMenu())
        return;
    const float now = Now();
    if (now < nextNudgeTime)
        return;
    // Moved on before the search, so that with nothing affordable the list is searched once per
    // interval and not each frame.
    nextNudgeTime = now + nudgeInterval;
    std::vector<UpgradeButton*> candidates;
    // Raw pointers are enough here, as the candidates are used within this same call. Hidden
    // buttons are left out, since a nudge on them would not be seen.
    for (const auto& registered : allButtons)
        if (UpgradeButton* b = registered.Get();
            b && b->GetGameObject().ActiveInHierarchy() && b->IsAffordable())
            candidates.push_back(b);
    if (candidates.empty())
        return;
    // Relies on Range leaving out its upper bound: three candidates need an index from 0 to 2.
    candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]
        ->PlayNudge();
}

void UpgradeButton::ResetNudgeTimer()
{
    nextNudgeTime = Now() + nudgeStartDelay;
    // Coins or levels may look different after a run, so the display is refreshed along with the
    // timer.
    UpdateUI();
}

void UpgradeButton::ShowDiamondPopup()
{
    // Without a diamond manager there is no store to open, and the click has no effect.
    if (DiamondManager* diamonds = DiamondManager::Instance.Get())
        diamonds->ShowStore();
}

}  // namespace game
