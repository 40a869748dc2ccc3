// NitroBoost: the nitro button of the run: one use per run (two with the double booster), shown once the
// turbine upgrade unlocks it and bouncing until first pressed; and the turbine-upgrade panel that slides
// in once enough runs were launched, with a one-time diamond gift.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine
{
class Button;
class RectTransform;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class NitroBoostEffect;

class NitroBoost : public engine::Component
{
public:
    static constexpr const char* DIAMOND_GIFT_KEY = "TurbineUnlockDiamondGiven";
    static constexpr const char* NITRO_TUTORIAL_KEY = "NitroButtonTutorialDone";

    int requiredTurbineLevel = 1;   // turbine level that unlocks the nitro; 0 or less = always
    int maxNitroTurbineLevel = 10;  // from this turbine level on the upgrade panel stays hidden
    engine::Ref<engine::RectTransform> turbineUpgradeObject;  // the turbine-upgrade panel
    float turbineSlideTime = 0.4f;                            // the panel's slide (s)
    engine::Ref<engine::RectTransform> upgradeRow;            // the row of upgrade cards holding the panel
    float rowShiftWithoutTurbine = 0.0f;     // the row's move right while the panel is away (canvas units)
    int requiredAttempts = 3;                // launched runs before the panel is offered; 0 = at once
    engine::Ref<engine::Text> turbineLabel;  // the panel button's caption
    std::string unlockText = "Unlock";       // caption below turbine level 2
    std::string upgradeText = "Upgrade";     // caption from turbine level 2
    int diamondGiftAmount = 3;               // diamonds given once when the panel is first offered
    float pulseScale = 1.15f;                // scale the panel's pulse reaches
    float pulseDuration = 0.5f;              // one pulse half-cycle (s)
    float nitroBounceScale = 1.2f;           // scale the button's bounce reaches
    float nitroBounceDuration = 0.4f;        // one bounce half-cycle (s)
    engine::Ref<engine::Button> nitroButton;
    int usesLeft = 0;  // nitro uses left in this run
    engine::Tween pulseTween;
    engine::Tween nitroBounceTween;
    engine::Tween turbineSlideTween;
    engine::Vector2 turbineShowPos;  // the panel's anchored position when shown
    engine::Vector2 turbineHidePos;  // the show position moved right by the screen width
    bool turbineVisible = false;     // shown or sliding in
    engine::Vector2 rowCentredPos;   // the row's anchored position with the panel shown
    engine::Tween rowSlideTween;
    engine::Ref<NitroBoostEffect> subscribedEffect;  // whose end event is heard

    bool IsUnlocked() const;
    int UsesPerRun() const;
    void OnNitroPressed();
    void UpdateTurbineUpgradeVisibility();
    void PlaceRow(bool animate);  // centres the cards that show

    static void Reflect(engine::TypeBuilder<NitroBoost>& t);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnDrivingEnter();
    void OnRoundReset();
    void OnMenuEnter();
    void OnFinish();
    void OnTurbineLevelChanged(int level);
    bool PanelOffered() const;
    void RefreshButton();
    void UpdateCaption();
    void SlideIn();
    void SlideOut();
    void UpdatePulse();
    void StartBounce();
    void StopBounce();
    void StopEffectBoost();
    void Unsubscribe();
    static NitroBoostEffect* CurrentEffect();

    engine::ListenerId clickListener_ = 0;
    engine::ListenerId drivingListener_ = 0;
    engine::ListenerId slingshotListener_ = 0;
    engine::ListenerId menuListener_ = 0;
    engine::ListenerId finishListener_ = 0;
    engine::ListenerId turbineListener_ = 0;
    engine::ListenerId effectListener_ = 0;
};

}  // namespace game
