// UpgradeButton: the shop button of one upgrade track: price, level, pips and income multiplier, coin or
// diamond-fallback mode, purchase sound and bounce, and the menu's occasional nudge of an affordable button.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/math/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/upgrades/UpgradeType.h"

namespace engine
{
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Image;
class Routine;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class CoinManager;
class DiamondManager;
class GameManager;
class UpgradeManager;

class UpgradeButton : public engine::Component
{
public:
    UpgradeType upgradeType = UpgradeType::Car;  // the track this button sells
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Button> button;              // main button; the one on this object when not set
    engine::Ref<engine::Text> incomeMultiplierText;  // income only
    std::string incomeMultiplierFormat = "x{0}";     // {0} = the income multiplier
    std::vector<engine::Ref<engine::GameObject>> levelIndicators;  // level pips
    engine::Ref<engine::AudioSource> purchaseAudioSource;
    std::shared_ptr<engine::AudioClip> purchaseSound;
    float purchaseVolume = 1.0f;                            // one-shot volume scale (0..1)
    float purchasePitchMin = 0.8f;                          // pitch at the first pip
    float purchasePitchMax = 1.2f;                          // pitch at the last pip
    float bounceScale = 1.2f;                               // peak scale of the purchase bounce
    float bounceDuration = 0.3f;                            // length of the purchase bounce (s)
    int currencySpriteIndex = 0;                            // inline sprite of the coin price
    engine::Ref<engine::GameObject> diamondFallbackObject;  // shown only in diamond mode
    engine::Ref<engine::Button> diamondFallbackButton;
    engine::Ref<engine::Text> diamondFallbackPriceText;
    int diamondSpriteIndex = 1;              // inline sprite of the diamond price
    engine::Ref<engine::Image> upgradeIcon;  // car only: the current location's car upgrade icon
    float nudgeStartDelay = 5.0f;            // first nudge after a menu entry (s, game time)
    float nudgeInterval = 3.0f;              // time between nudges (s, game time)
    float nudgeAngle = 8.0f;                 // punch rotation about the screen axis (degrees)
    float nudgeDuration = 0.5f;              // length of the punch (s)
    int nudgeVibrato = 6;                    // oscillations of the punch

    bool isDiamondMode = false;  // currently sells through the diamond fallback
    bool showDiamondFallback =
        false;  // wants diamond mode (after a purchase left no coin upgrade affordable)

    static inline std::vector<engine::Ref<UpgradeButton>> allButtons;  // enabled buttons, each once
    static inline float nextNudgeTime = 0.0f;  // game time of the next nudge (s), shared by all buttons

    void OnClick();
    void UpdateUI();
    void ResetNudgeTimer();
    void ShowDiamondPopup();

    // The purchase pitch factor t (0..1) for a level and pip count.
    static float PitchFraction(int level, int indicatorCount);

    static void Reflect(engine::TypeBuilder<UpgradeButton>& t);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct TrackState
    {
        int price = 0;
        int level = 1;
        bool canUpgrade = false;
        bool isMax = false;
    };
    TrackState ReadTrack() const;
    bool IsAffordable() const;  // for the nudge: coin mode CanUpgrade..., diamond mode the fallback price
    void TrySubscribe();
    engine::Routine WaitForSingletons();
    void Unsubscribe();
    void PlayPurchaseSound(int level);
    void PlayBounce();
    void PlayNudge();
    void UpdateNudge();
    void Register();
    void Unregister();

    engine::Ref<engine::Button> wiredButton_;
    engine::Ref<engine::Button> wiredFallbackButton_;
    engine::Ref<CoinManager> coinsSource_;  // the singletons subscribed to
    engine::Ref<DiamondManager> diamondsSource_;
    engine::Ref<UpgradeManager> upgradesSource_;
    engine::Ref<GameManager> menuSource_;
    engine::ListenerId clickListener_ = 0;
    engine::ListenerId fallbackClickListener_ = 0;
    engine::ListenerId coinsListener_ = 0;
    engine::ListenerId diamondsListener_ = 0;
    engine::ListenerId levelListeners_[4] = {0, 0, 0, 0};
    engine::ListenerId menuEnterListener_ = 0;
    bool subscribedToCoins = false;
    bool subscribedToDiamonds = false;
    std::optional<engine::Color>
        authoredNormalColor_;  // the turbine's, before an unaffordable price greys it
    bool subscribedToUpgrades = false;
    engine::RoutineHandle waitRoutine_;
    engine::Sequence bounceTween;
    engine::Tween nudgeTween;
};

}  // namespace game
