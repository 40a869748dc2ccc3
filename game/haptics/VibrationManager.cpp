/*
 * Plays haptic patterns through the native library, provided that a manager exists in the scene
 * and the stored switch is on. PlayPreset and PlayClip check both conditions, while Stop and
 * FallbackVibrate need only the manager. The switch lives in the settings store and is copied to
 * the library when it changes and when a manager is created.
 */
#include "game/haptics/VibrationManager.h"

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "vendors/Natives.h"

namespace game
{

namespace
{
// Shared by all the static calls, so a scene without a manager logs one warning rather than one
// per haptic.
bool warnedAbsent = false;
}  // namespace

void VibrationManager::Reflect(engine::TypeBuilder<VibrationManager>& t)
{
    t.Name("game::VibrationManager").Base<engine::Component>();
    // The play functions are static, so small lambdas take the instance that a bound method
    // receives and ignore it.
    t.Method("PlaySelection", [](VibrationManager&) { PlaySelection(); });
    t.Method("PlaySuccess", [](VibrationManager&) { PlaySuccess(); });
    t.Method("PlayWarning", [](VibrationManager&) { PlayWarning(); });
    t.Method("PlayFailure", [](VibrationManager&) { PlayFailure(); });
    t.Method("PlayLight", [](VibrationManager&) { PlayLight(); });
    t.Method("PlayMedium", [](VibrationManager&) { PlayMedium(); });
    t.Method("PlayHeavy", [](VibrationManager&) { PlayHeavy(); });
    t.Method("PlayRigid", [](VibrationManager&) { PlayRigid(); });
    t.Method("PlaySoft", [](VibrationManager&) { PlaySoft(); });
    t.Method("Stop", [](VibrationManager&) { Stop(); });
}

// Values other than 1 count as off, not just 0.
bool VibrationManager::IsEnabled()
{
    return engine::SettingsStore::Current().GetInt(VIBRATION_ENABLED_KEY, 1) == 1;
}

void VibrationManager::SetEnabled(bool enabled)
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetInt(VIBRATION_ENABLED_KEY, enabled ? 1 : 0);
    store.Save();
    vendors::Natives::Haptics()->SetHapticsEnabled(enabled);
}

bool VibrationManager::SupportsAdvancedHaptics()
{
    return vendors::Natives::Haptics()->SupportsAdvancedHaptics();
}

bool VibrationManager::SupportsAnyVibration()
{
    return vendors::Natives::Haptics()->SupportsAnyVibration();
}

bool VibrationManager::Present()
{
    if (Instance)
        return true;
    if (!warnedAbsent)
    {
        warnedAbsent = true;
        engine::Log::Warning("[VibrationManager] No instance in the scene; haptics are skipped.");
    }
    return false;
}

void VibrationManager::PlayPreset(HapticPreset preset)
{
    if (!Present() || !IsEnabled())
        return;
    auto haptics = vendors::Natives::Haptics();
    // The enum's number is passed unchanged, so HapticPreset must keep the library's numbering.
    haptics->PlayPreset(static_cast<int>(preset));
    // Asked after the preset call: where the library reports no vibration support, the plain
    // vibration is requested as well.
    if (!haptics->SupportsAnyVibration())
        haptics->Vibrate();
}

void VibrationManager::PlayClip(std::string_view clip, HapticPreset fallbackPreset)
{
    if (!Present() || !IsEnabled() || clip.empty())
        return;
    auto haptics = vendors::Natives::Haptics();
    // Without clip support the preset takes over, and PlayPreset repeats the presence and switch
    // checks.
    if (!haptics->SupportsAdvancedHaptics())
    {
        PlayPreset(fallbackPreset);
        return;
    }
    // The fallback is set before the clip is loaded and played, so it is in place for this clip.
    haptics->SetFallbackPreset(static_cast<int>(fallbackPreset));
    haptics->LoadClip(clip);
    haptics->PlayClip();
}

// The switch is not checked, so a pattern can still be stopped after haptics were turned off.
void VibrationManager::Stop()
{
    if (Present())
        vendors::Natives::Haptics()->Stop();
}

void VibrationManager::FallbackVibrate()
{
    if (Present())
        vendors::Natives::Haptics()->Vibrate();
}

void VibrationManager::OnCreate()
{
    if (Instance && Instance.Get() != this)
    {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
    // Lets the warning appear again if this manager later goes away.
    warnedAbsent = false;
    // Brings the library in line with the stored switch, which may have been saved in an earlier
    // run.
    vendors::Natives::Haptics()->SetHapticsEnabled(IsEnabled());
}

void VibrationManager::OnDestroy()
{
    // A duplicate destroyed by OnCreate also ends up here, and it must not clear the Instance of
    // the manager that stays.
    if (Instance.Get() == this)
        Instance = nullptr;
}

}  // namespace game
