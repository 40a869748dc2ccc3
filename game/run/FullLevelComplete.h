// FullLevelComplete: watches the car while driving; past the location's end it pays the location, plays
// the finish burst, slows time down and shows the full-completion menu, whose restart reloads the game
// scene on the next location (after the location's transition screen, if it has one).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
class AudioClip;
class AudioSource;
class Button;
class CanvasGroup;
class GameObject;
class ParticleSystem;
class Routine;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class FullLevelComplete : public engine::Component
{
public:
    engine::Ref<engine::GameObject> fullFinishMenu;     // the full-completion menu
    engine::Ref<engine::GameObject> finishMenuContent;  // hidden while a transition screen shows
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::CanvasGroup> fadeOverlay;        // darkens the screen at completion
    float fadeDuration = 0.5f;                           // overlay fade-in (s, unscaled)
    float contentAppearDuration = 0.35f;                 // content pop-in (s, unscaled)
    float slowDownDuration = 2.0f;                       // fall of the time scale (s, real time)
    float minTimeScale = 0.1f;                           // time scale kept until the scene reloads
    engine::Ref<engine::ParticleSystem> finishParticle;  // burst attached to the car
    float particleYOffset = 1.5f;                        // burst height over the car (m)
    engine::Ref<engine::AudioSource> finishAudioSource;
    std::shared_ptr<engine::AudioClip> finishSound;
    float finishVolume = 1.0f;                                           // 0..1
    std::vector<engine::Ref<engine::GameObject>> locationTransitionUIs;  // per completed location index
    float transitionFadeInDuration = 0.4f;  // transition screen pop-in (s, unscaled)
    bool triggered = false;                 // completed in this scene load
    int completedLocationIndex = 0;         // the location index before the advance

    void TriggerFullComplete();
    void OnRestartClick();
    void ContinueAfterTransition() { ReloadScene(); }
    void ReloadScene();
    void DebugTriggerFullComplete();

    static void Reflect(engine::TypeBuilder<FullLevelComplete>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void PlayFinishEffects();
    void ShowTransitionUI(engine::GameObject& ui);
    engine::Routine SlowDownAndShowMenu();

    engine::ListenerId restartListener_ = 0;
};

}  // namespace game
