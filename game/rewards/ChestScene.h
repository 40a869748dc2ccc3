// ChestScene: what a chest shows while it opens, shared by the menu chest and the mission chest: the
// opening (sound, unpack, coin burst, the reward menu with its video button) and the closing visuals.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace engine
{
class Animator;
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class ParticleSystem;
class Routine;
class Text;
}  // namespace engine

namespace game
{

struct ChestScene
{
    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> openSound;
    float openSoundVolume = 1.0f;
    std::shared_ptr<engine::AudioClip> claimSound;
    float claimSoundVolume = 1.0f;
    engine::Ref<engine::Animator> animator;
    std::string unpackParam;
    std::string vanishParam;
    engine::Ref<engine::ParticleSystem> openFX;
    float unpackDelay = 0.0f;
    float fxDelay = 0.0f;
    float rewardMenuDelay = 0.0f;
    engine::Ref<engine::GameObject> rewardMenu;
    engine::Ref<engine::Text> rewardText;
    std::string rewardFormat;
    engine::Ref<engine::Button> claimRewardedButton;
    engine::Ref<engine::Button> claimButton;  // made usable with the reward menu; empty: left as it is
    engine::Ref<engine::GameObject> chestCamera;
};

// Open sound, unpack, burst, then the reward menu showing `reward`; the video button is shown and
// usable only when `videoReady` says so at that moment.
engine::Routine PlayChestOpening(ChestScene scene, int reward, std::function<bool()> videoReady);

// Claim sound, the burst cleared, the vanish trigger, the reward menu and the chest camera off.
void CloseChestScene(const ChestScene& scene);

}  // namespace game
