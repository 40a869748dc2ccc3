// Settings: the game's settings panel (sound, vibration, privacy policy link); not the SDK's settings
// asset. The sound switch ("SoundEnabled") drives the global listener volume.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
class Button;
class GameObject;
class Image;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class Settings : public engine::Component
{
public:
    static constexpr std::string_view SOUND_ENABLED_KEY = "SoundEnabled";

    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> vibrationButton;
    engine::Ref<engine::Button> privacyPolicyButton;
    engine::Ref<engine::Image> soundIcon;
    std::shared_ptr<engine::Sprite> soundOnSprite;
    std::shared_ptr<engine::Sprite> soundOffSprite;
    engine::Ref<engine::Image> vibrationIcon;
    std::shared_ptr<engine::Sprite> vibrationOnSprite;
    std::shared_ptr<engine::Sprite> vibrationOffSprite;
    std::string privacyPolicyUrl = "http://127.0.0.1/privacy-policy";  // set per build; http(s) only

    static bool IsSoundEnabled();               // the stored int equals 1 (default 1)
    static void SetSoundEnabled(bool enabled);  // stored, saved, and the volume applied
    static void ApplySound(bool enabled);       // the global listener volume only

    void Open();
    void Close();
    void OnSoundClick();
    void OnVibrationClick();
    void OnPrivacyPolicyClick();

    static void Reflect(engine::TypeBuilder<Settings>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void RefreshIcons();

    struct Hook
    {
        engine::Ref<engine::Button> button;
        engine::ListenerId id = 0;
    };
    Hook hooks_[5];
};

}  // namespace game
