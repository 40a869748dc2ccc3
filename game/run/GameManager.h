// GameManager: the run controller: state groups and cameras, the launch gate, the finish payout and the
// fade back to the menu.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/WiredEvent.h"
#include "game/run/GameState.h"

namespace engine
{
class Button;
class CanvasGroup;
class GameObject;
class ParticleSystem;
class Routine;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class CurrencyData;
class Popup;
class Slingshot;

class GameManager : public engine::Component
{
public:
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

    static engine::Ref<GameManager> Instance;  // the scene's run controller; empty when none is alive
    static constexpr const char* ATTEMPTS_KEY = "TotalAttempts";

    GameState currentState = GameState::Menu;  // scene value: the state applied at start
    ObjectList menuObjects;                    // shown only in Menu
    engine::Ref<engine::GameObject> menuCamera;
    ObjectList slingshotObjects;  // shown only in Slingshot
    engine::Ref<engine::GameObject> slingshotCamera;
    engine::Ref<Slingshot> slingshot;
    ObjectList drivingObjects;  // shown only in Driving
    engine::Ref<engine::GameObject> drivingCamera;
    ObjectList finishObjects;  // shown only in Finish
    engine::Ref<engine::Text> finishCoinsText;
    std::string finishCoinsFormat = "{0}";  // {0} = formatted distance coins
    engine::Ref<engine::Text> finishAirBonusText;
    std::string finishAirBonusFormat = "{0}";  // {0} = formatted air bonus
    engine::Ref<engine::Text> finishTotalText;
    std::string finishTotalFormat = "{0}";  // {0} = formatted coins + air bonus
    engine::Ref<engine::Text> finishRubiesText;
    std::string finishRubiesFormat = "{0}";  // {0} = rubies as a plain integer
    engine::Ref<engine::Button> finishRewardedButton;
    std::string finishRewardedPlacement = "finish_x3";  // rewarded placement of the x3 button
    engine::Ref<engine::ParticleSystem> finishParticle;
    float finishParticleYOffset = 1.0f;  // height of the finish burst above its target (m)
    engine::Ref<engine::CanvasGroup> transitionCanvasGroup;
    float transitionFadeInDuration = 0.4f;   // fade to black before the menu (s, scaled)
    float transitionFadeOutDuration = 0.3f;  // fade from black in the menu (s, scaled)
    float transitionHoldDuration = 0.15f;    // time held on black (s, scaled)
    int lastFinishCoins = 0;
    int lastFinishAirBonus = 0;
    int lastFinishRubies = 0;
    ObjectList hideUntilFirstPlay;  // hidden while Attempts is 0
    engine::Ref<engine::GameObject> tutorialObject;
    float tutorialShowDelay = 1.5f;  // delay of the first-run control tutorial after the launch (s, scaled)
    float tutorialDuration = 3.0f;   // time the control tutorial stays shown (s, scaled)
    engine::WiredEvent<> onMenuEnter;
    engine::WiredEvent<> onSlingshotEnter;
    engine::WiredEvent<> onDrivingEnter;
    engine::WiredEvent<> onFinishEnter;
    engine::WiredEvent<GameState> onStateChanged;
    engine::Ref<Popup> noGasPopup;
    std::shared_ptr<CurrencyData> currencyForPlay;  // gas spent per launch
    engine::Ref<engine::Transform> finishParticleOriginalParent;
    engine::Ref<engine::Transform> finishParticleFollowTarget;

    GameState CurrentState() const { return currentState; }
    bool IsMenu() const { return currentState == GameState::Menu; }
    bool IsSlingshot() const { return currentState == GameState::Slingshot; }
    bool IsDriving() const { return currentState == GameState::Driving; }
    bool IsFinish() const { return currentState == GameState::Finish; }
    bool CanDrive() const { return currentState == GameState::Driving; }
    int LastFinishCoins() const { return lastFinishCoins; }
    int LastFinishAirBonus() const { return lastFinishAirBonus; }
    int LastFinishTotal() const;
    int PendingCoins() const { return pendingCoins_; }
    int PendingRubies() const { return pendingRubies_; }

    // Runs launched over the life of the installation ("TotalAttempts"), read and written through the store.
    static int Attempts();
    static void SetAttempts(int value);

    void SetState(GameState newState);  // no-op for the current state; raises onStateChanged after entry
    void GoToMenu();
    void StartGame();  // Play button
    bool PlayerHasGas();
    void StartDriving();
    void Finish(int coins, int airBonus);  // coins = whole metres, airBonus = 10 x whole airtime seconds
    void Finish();
    void FinishButtonNormal();
    void FinishButtonRewarded();  // triples without an ad: scene and cheat use only
    void FinishButton(bool isRewarded);
    void OnFinishRewardedClick();  // x3 through a rewarded video
    void Restart();                // abandon the run without pay
    void UpdateFinishUI();
    void UpdateFirstPlayUI();

    static void Reflect(engine::TypeBuilder<GameManager>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void ApplyState(GameState state);
    void SetGroup(const ObjectList& objects, bool active);
    void SetCamera(const engine::Ref<engine::GameObject>& camera, bool active);
    void SendCompleteCustom();
    void ApplyFinishRewards(int coins, int rubies);
    void TransitionAfterFinish();
    void ApplyMenuCamPosition();
    void CutCameraBlend();
    void PlayFinishParticle();
    void StopFinishParticle();
    engine::Routine TransitionToMenu();
    engine::Routine ShowTutorialRoutine();
    engine::Routine RestoreBlend();

    int pendingCoins_ = 0;
    int pendingRubies_ = 0;
    bool finishConfirmed_ = false;  // this Finish entry was paid; cleared only on entering Finish
    bool runAbandoned_ = false;     // Restart was called; Finish is ignored until the next Driving entry
    bool blendCutPending_ = false;  // a cut is active and savedBlendTime_ holds the value to restore
    float savedBlendTime_ = 0.0f;
    engine::ListenerId rewardedClickListener_ = 0;
    engine::RoutineHandle transitionRoutine_;
    engine::RoutineHandle tutorialRoutine_;
    engine::RoutineHandle restoreBlendRoutine_;
};

}  // namespace game
