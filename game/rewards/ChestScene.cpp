/*
 * Runs a chest's opening as a timed routine and clears it away in a separate closing function. The
 * routine takes the scene, the reward and the callback by value, so they outlive the caller's own
 * variables across the waits. Each reference is fetched just before use, and an empty one skips
 * only its own step, so a chest may leave parts out.
 */
#include "game/rewards/ChestScene.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/currency/CoinManager.h"
#include "game/haptics/VibrationManager.h"

namespace game
{

engine::Routine PlayChestOpening(ChestScene scene, int reward, std::function<bool()> videoReady)
{
    if (engine::AudioSource* source = scene.audioSource.Get(); source && scene.openSound)
        source->PlayOneShot(scene.openSound, scene.openSoundVolume);
    co_await engine::WaitSeconds{scene.unpackDelay};
    if (engine::Animator* animator = scene.animator.Get())
        animator->SetBool(scene.unpackParam, true);
    VibrationManager::PlaySuccess();
    // fxDelay counts from the start of the routine, so the wait already spent is taken off:
    // unpackDelay 0.5 and fxDelay 1.25 leave 0.75 s. When fxDelay is the shorter one, the wait is
    // 0.
    co_await engine::WaitSeconds{std::max(0.0f, scene.fxDelay - scene.unpackDelay)};
    if (engine::ParticleSystem* fx = scene.openFX.Get())
    {
        fx->GetGameObject().SetActive(true);
        fx->Play();
    }
    VibrationManager::PlayFailure();
    co_await engine::WaitSeconds{scene.rewardMenuDelay};
    if (engine::GameObject* menu = scene.rewardMenu.Get())
        menu->SetActive(true);
    if (engine::Text* text = scene.rewardText.Get())
        text->SetText(engine::TextFormat::Format(scene.rewardFormat, CoinManager::FormatMoney(reward)));
    // Asked after the waits, since a video may become ready while the chest opens; an empty
    // callback counts as not ready.
    const bool ready = videoReady && videoReady();
    if (engine::Button* button = scene.claimRewardedButton.Get())
    {
        button->GetGameObject().SetActive(ready);
        button->SetInteractable(ready);
    }
    if (engine::Button* button = scene.claimButton.Get())
        button->SetInteractable(true);
}

void CloseChestScene(const ChestScene& scene)
{
    if (engine::AudioSource* source = scene.audioSource.Get(); source && scene.claimSound)
        source->PlayOneShot(scene.claimSound, scene.claimSoundVolume);
    if (engine::ParticleSystem* fx = scene.openFX.Get())
        fx->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    if (engine::Animator* animator = scene.animator.Get())
        animator->SetTrigger(scene.vanishParam);
    if (engine::GameObject* menu = scene.rewardMenu.Get())
        menu->SetActive(false);
    if (engine::GameObject* camera = scene.chestCamera.Get())
        camera->SetActive(false);
}

}  // namespace game
