/*
 * Drives the end of a location from the trigger to the scene reload. OnUpdate compares the car's z
 * with the trigger and calls TriggerFullComplete once, which records the finished location,
 * advances it, plays the effects and starts the slow-down routine. From then on the restart button
 * leads: OnRestartClick either reloads at once or swaps the menu content for a transition screen,
 * which waits for ContinueAfterTransition. The flag triggered and completedLocationIndex link
 * these steps. Menus animate on unscaled time because the time scale is low by then.
 */
#include "game/run/FullLevelComplete.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/run/GameManager.h"
#include "game/run/LocationManager.h"
#include "game/vehicle/CarReference.h"

namespace game
{

namespace
{
constexpr int kGameSceneBuildIndex = 1;
constexpr float kDefaultTriggerZ = 1000.0f;  // m
}  // namespace

void FullLevelComplete::Reflect(engine::TypeBuilder<FullLevelComplete>& t)
{
    t.Name("game::FullLevelComplete").Base<engine::Component>();
    t.Field("fullFinishMenu", &FullLevelComplete::fullFinishMenu);
    t.Field("finishMenuContent", &FullLevelComplete::finishMenuContent);
    t.Field("restartButton", &FullLevelComplete::restartButton);
    t.Field("fadeOverlay", &FullLevelComplete::fadeOverlay);
    t.Field("fadeDuration", &FullLevelComplete::fadeDuration);
    t.Field("contentAppearDuration", &FullLevelComplete::contentAppearDuration);
    t.Field("slowDownDuration", &FullLevelComplete::slowDownDuration);
    t.Field("minTimeScale", &FullLevelComplete::minTimeScale);
    t.Field("finishParticle", &FullLevelComplete::finishParticle);
    t.Field("particleYOffset", &FullLevelComplete::particleYOffset);
    t.Field("finishAudioSource", &FullLevelComplete::finishAudioSource);
    t.Field("finishSound", &FullLevelComplete::finishSound);
    t.Field("finishVolume", &FullLevelComplete::finishVolume);
    t.Field("locationTransitionUIs", &FullLevelComplete::locationTransitionUIs);
    t.Field("transitionFadeInDuration", &FullLevelComplete::transitionFadeInDuration);
    t.Method("OnRestartClick", &FullLevelComplete::OnRestartClick);
    t.Method("ContinueAfterTransition", &FullLevelComplete::ContinueAfterTransition);
    t.Method("DebugTriggerFullComplete", &FullLevelComplete::DebugTriggerFullComplete);
    t.Command("Debug: Trigger Full Complete", &FullLevelComplete::DebugTriggerFullComplete);
}

void FullLevelComplete::OnStart()
{
    // The completion screens start hidden, whatever state the scene holds them in. Each reference
    // may be empty and is then skipped.
    if (engine::GameObject* menu = fullFinishMenu.Get())
        menu->SetActive(false);
    if (engine::CanvasGroup* overlay = fadeOverlay.Get())
    {
        overlay->alpha = 0.0f;
        overlay->GetGameObject().SetActive(false);
    }
    for (const auto& ref : locationTransitionUIs)
        if (engine::GameObject* ui = ref.Get())
            ui->SetActive(false);
    // The lambda holds this, so the id is kept for OnDestroy to take the listener off; a button
    // that outlives the component would otherwise call into a dead object.
    if (engine::Button* button = restartButton.Get())
        restartListener_ = button->onClick.AddListener([this] { OnRestartClick(); });
}

void FullLevelComplete::OnDestroy()
{
    if (engine::Button* button = restartButton.Get())
        button->onClick.RemoveListener(restartListener_);
}

void FullLevelComplete::OnUpdate()
{
    // TriggerFullComplete sets the flag first and nothing here clears it, so a car that stays past
    // the trigger completes the location only once.
    if (triggered)
        return;
    const CarReference* cars = CarReference::Instance.Get();
    const engine::Transform* car = cars ? cars->Car.Get() : nullptr;
    const GameManager* manager = GameManager::Instance.Get();
    // Only a run in the Driving state counts; a car that rolls over the trigger after the run has
    // finished is ignored.
    if (!car || !manager || manager->CurrentState() != GameState::Driving)
        return;
    const LocationManager* locations = LocationManager::Instance.Get();
    // Without a location manager the trigger lies at z = 1000. Reaching it exactly is enough:
    // 1000.0 completes, 999.9 does not.
    const float triggerZ = locations ? locations->GetCurrentTriggerZ() : kDefaultTriggerZ;
    if (car->Position().z >= triggerZ)
        TriggerFullComplete();
}

void FullLevelComplete::TriggerFullComplete()
{
    triggered = true;
    // The car is optional here, since the debug command can arrive without one; the log then shows
    // 0.
    const CarReference* cars = CarReference::Instance.Get();
    engine::Transform* car = cars ? cars->Car.Get() : nullptr;
    engine::Log::Info("[FullLevelComplete] Полное прохождение! Z = {0:F1}", car ? car->Position().z : 0.0f);
    LocationManager* locations = LocationManager::Instance.Get();
    // Must be read before LocationCompleted moves the current location on, because OnRestartClick
    // uses the old index to pick the transition screen.
    completedLocationIndex = locations ? locations->CurrentLocationIndex() : 0;
    if (locations)
        locations->LocationCompleted();
    PlayFinishEffects();
    StartRoutine(SlowDownAndShowMenu());
}

void FullLevelComplete::PlayFinishEffects()
{
    if (engine::AudioSource* source = finishAudioSource.Get(); source && finishSound)
        source->PlayOneShot(finishSound, finishVolume);
    engine::ParticleSystem* burst = finishParticle.Get();
    const CarReference* cars = CarReference::Instance.Get();
    engine::Transform* car = cars ? cars->Car.Get() : nullptr;
    if (!burst)
        return;
    engine::Transform& transform = burst->GetTransform();
    if (car)
    {
        // The parent is set first, so that the position and rotation below count from the car and
        // the burst travels and tilts with it. Without a car the burst plays where it stands.
        transform.SetParent(car, false);
        transform.SetLocalPosition(engine::Vector3::Up() * particleYOffset);
        transform.SetLocalRotation(engine::Quaternion::Identity());
    }
    burst->GetGameObject().SetActive(true);
    // Particles left from an earlier play are dropped, so the burst starts empty.
    burst->Clear();
    burst->Play();
}

// Starts the overlay fade and the content pop-in side by side, then stays alive only to lower the
// time scale frame by frame. SetUpdate(true) keeps both tweens at full speed meanwhile.
engine::Routine FullLevelComplete::SlowDownAndShowMenu()
{
    if (engine::CanvasGroup* overlay = fadeOverlay.Get())
    {
        overlay->alpha = 0.0f;
        overlay->GetGameObject().SetActive(true);
        engine::UiTweens::Fade(*overlay, 1.0f, fadeDuration).SetUpdate(true);
    }
    if (engine::GameObject* menu = fullFinishMenu.Get())
        menu->SetActive(true);
    if (engine::GameObject* content = finishMenuContent.Get())
    {
        // Scaled to zero before it is switched on, or the content could show at full size before
        // the tween takes over.
        content->GetTransform().SetLocalScale(engine::Vector3::Zero());
        content->SetActive(true);
        engine::Tweens::Scale(content->GetTransform(), 1.0f, contentAppearDuration)
            .SetEase(engine::EaseType::OutBack)
            .SetUpdate(true);
    }
    // Starts from the current scale, not from 1, so time that is already slowed does not jump up
    // first. From 1 to 0.1 over 2 s, the scale after 1 s is 1 - 0.9 * 0.5 = 0.55.
    const float from = engine::Time::TimeScale();
    for (float elapsed = 0.0f; elapsed < slowDownDuration;)
    {
        co_await engine::WaitFrame{};
        // Unscaled time is needed here: scaled time would shrink with the very value being lowered
        // and stretch the loop.
        elapsed += engine::Time::UnscaledDeltaTime();
        engine::Time::SetTimeScale(from + (minTimeScale - from) *
                                              engine::Mathf::Clamp01(elapsed / slowDownDuration));
    }
    // Also covers a slowDownDuration of 0 or less, where the loop is skipped and the scale drops
    // at once.
    engine::Time::SetTimeScale(minTimeScale);
}

void FullLevelComplete::OnRestartClick()
{
    engine::GameObject* transition = nullptr;
    // An index outside the list, or an empty slot in it, means the location has no transition
    // screen and the scene reloads directly.
    if (completedLocationIndex >= 0 &&
        completedLocationIndex < static_cast<int>(locationTransitionUIs.size()))
        transition = locationTransitionUIs[static_cast<size_t>(completedLocationIndex)].Get();
    if (!transition)
    {
        if (engine::GameObject* menu = fullFinishMenu.Get())
            menu->SetActive(false);
        ReloadScene();
        return;
    }
    engine::GameObject* content = finishMenuContent.Get();
    if (!content)
    {
        ShowTransitionUI(*transition);
        return;
    }
    // Refs go into the callback because either object may be gone when the tween ends. The content
    // shrinks in half its appear time, 0.175 s by default, and only then does the transition
    // screen open.
    engine::Ref<engine::GameObject> contentRef = content;
    engine::Ref<engine::GameObject> transitionRef = transition;
    engine::Tweens::Scale(content->GetTransform(), 0.0f, contentAppearDuration * 0.5f)
        .SetEase(engine::EaseType::InBack)
        .SetUpdate(true)
        .OnComplete(
            [this, contentRef, transitionRef]
            {
                if (engine::GameObject* c = contentRef.Get())
                    c->SetActive(false);
                if (engine::GameObject* ui = transitionRef.Get())
                    ShowTransitionUI(*ui);
            });
}

void FullLevelComplete::ShowTransitionUI(engine::GameObject& ui)
{
    ui.GetTransform().SetLocalScale(engine::Vector3::Zero());
    ui.SetActive(true);
    engine::Tweens::Scale(ui.GetTransform(), 1.0f, transitionFadeInDuration)
        .SetEase(engine::EaseType::OutBack)
        .SetUpdate(true);
}

void FullLevelComplete::ReloadScene()
{
    // The slow-down leaves the time scale at minTimeScale; it goes back to 1 before the load so
    // the new scene does not start slowed.
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(kGameSceneBuildIndex, engine::LoadSceneMode::Single);
}

void FullLevelComplete::DebugTriggerFullComplete()
{
    // TriggerFullComplete does not test the flag itself, so this caller has to. The driving state
    // and the car's position are not asked for.
    if (triggered)
    {
        engine::Log::Warning("[FullLevelComplete] Уже сработал!");
        return;
    }
    engine::Log::Info("[FullLevelComplete] DEBUG: Принудительный вызов полного финиша");
    TriggerFullComplete();
}

}  // namespace game
