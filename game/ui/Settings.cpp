/*
 * Runs the settings panel: opening and closing it, switching sound and vibration, and opening the
 * privacy policy. The sound choice lives in the settings store and the vibration choice in
 * VibrationManager, so the icons are redrawn from those sources rather than from a copy kept here.
 * OnCreate applies the saved sound choice, OnStart connects the buttons and OnDestroy disconnects
 * them.
 */
#include "game/ui/Settings.h"

#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/haptics/VibrationManager.h"
#include "vendors/Natives.h"

namespace game
{

namespace
{
bool IsWebAddress(std::string_view url)
{
    return url.starts_with("https://") || url.starts_with("http://");
}
}  // namespace

void Settings::Reflect(engine::TypeBuilder<Settings>& t)
{
    t.Name("game::Settings").Base<engine::Component>();
    t.Field("settingsPanel", &Settings::settingsPanel);
    t.Field("openButton", &Settings::openButton);
    t.Field("closeButton", &Settings::closeButton);
    t.Field("soundButton", &Settings::soundButton);
    t.Field("vibrationButton", &Settings::vibrationButton);
    t.Field("privacyPolicyButton", &Settings::privacyPolicyButton);
    t.Field("soundIcon", &Settings::soundIcon);
    t.Field("soundOnSprite", &Settings::soundOnSprite);
    t.Field("soundOffSprite", &Settings::soundOffSprite);
    t.Field("vibrationIcon", &Settings::vibrationIcon);
    t.Field("vibrationOnSprite", &Settings::vibrationOnSprite);
    t.Field("vibrationOffSprite", &Settings::vibrationOffSprite);
    t.Field("privacyPolicyUrl", &Settings::privacyPolicyUrl).Tooltip("set per build; http(s) only");
    t.Method("Open", &Settings::Open);
    t.Method("Close", &Settings::Close);
    t.Method("OnSoundClick", &Settings::OnSoundClick);
    t.Method("OnVibrationClick", &Settings::OnVibrationClick);
    t.Method("OnPrivacyPolicyClick", &Settings::OnPrivacyPolicyClick);
}

bool Settings::IsSoundEnabled()
{
    // A missing key reads as 1, so sound is on until the player turns it off; a stored value other
    // than 1 counts as off.
    return engine::SettingsStore::Current().GetInt(SOUND_ENABLED_KEY, 1) == 1;
}

void Settings::SetSoundEnabled(bool enabled)
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetInt(SOUND_ENABLED_KEY, enabled ? 1 : 0);
    // Saved at once, so the choice does not depend on a later save.
    store.Save();
    ApplySound(enabled);
}

void Settings::ApplySound(bool enabled)
{
    // The listener's volume is set outright to 1 or 0; no earlier level is remembered.
    engine::AudioListener::SetVolume(enabled ? 1.0f : 0.0f);
}

void Settings::OnCreate()
{
    ApplySound(IsSoundEnabled());
}

void Settings::OnStart()
{
    // The two arrays are matched by index, so a button and its action must keep the same position
    // in both.
    const engine::Ref<engine::Button> buttons[5] = {openButton, closeButton, soundButton, vibrationButton,
                                                    privacyPolicyButton};
    void (Settings::*actions[5])() = {&Settings::Open, &Settings::Close, &Settings::OnSoundClick,
                                      &Settings::OnVibrationClick, &Settings::OnPrivacyPolicyClick};
    // Each hook keeps the button with its listener id for OnDestroy. The action is captured by
    // value because the array is gone once OnStart returns.
    for (int i = 0; i < 5; ++i)
        if (engine::Button* button = buttons[i].Get())
            hooks_[i] = {buttons[i],
                         button->onClick.AddListener([this, action = actions[i]] { (this->*action)(); })};
    RefreshIcons();
    if (engine::GameObject* panel = settingsPanel.Get())
        panel->SetActive(false);
}

void Settings::OnDestroy()
{
    // The listeners hold this, so they must be removed before the component goes; a button that no
    // longer exists is skipped.
    for (Hook& hook : hooks_)
        if (engine::Button* button = hook.button.Get())
            button->onClick.RemoveListener(hook.id);
}

void Settings::RefreshIcons()
{
    if (engine::Image* icon = soundIcon.Get())
        icon->sprite = IsSoundEnabled() ? soundOnSprite : soundOffSprite;
    // Without a VibrationManager the icon shows off, matching the click handler, which then
    // changes nothing.
    if (engine::Image* icon = vibrationIcon.Get())
        icon->sprite = VibrationManager::Instance && VibrationManager::IsEnabled() ? vibrationOnSprite
                                                                                   : vibrationOffSprite;
}

void Settings::Open()
{
    // Either setting may have changed while the panel was hidden, so the icons are refreshed
    // before it shows.
    RefreshIcons();
    if (engine::GameObject* panel = settingsPanel.Get())
        panel->SetActive(true);
}

void Settings::Close()
{
    if (engine::GameObject* panel = settingsPanel.Get())
        panel->SetActive(false);
}

void Settings::OnSoundClick()
{
    SetSoundEnabled(!IsSoundEnabled());
    // Must follow SetSoundEnabled, since the icon is chosen from the stored value.
    RefreshIcons();
}

void Settings::OnVibrationClick()
{
    if (VibrationManager::Instance)
    {
        const bool enabled = !VibrationManager::IsEnabled();
        VibrationManager::SetEnabled(enabled);
        // A light pulse lets the player feel that vibration is back on; it comes after SetEnabled,
        // and switching off gives none.
        if (enabled)
            VibrationManager::PlayLight();
    }
    RefreshIcons();
}

void Settings::OnPrivacyPolicyClick()
{
    // Scene data reaches the platform's browser only as a web address, never through a shell.
    if (!IsWebAddress(privacyPolicyUrl))
    {
        engine::Log::Error("Settings: the privacy policy address is not an http(s) address: " +
                           privacyPolicyUrl);
        return;
    }
    vendors::Natives::Browser()->OpenUrl(privacyPolicyUrl);
}

}  // namespace game
