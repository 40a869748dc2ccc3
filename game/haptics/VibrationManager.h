// VibrationManager: the haptics singleton of the game scene: the persisted on/off switch
// ("VibrationEnabled") and the nine preset patterns, played through the device's haptics library with
// the plain vibration as fallback. The entry points are static, so a scene without one only warns.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/haptics/HapticPreset.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class VibrationManager : public engine::Component
{
public:
    static inline engine::Ref<VibrationManager> Instance;  // the first live manager; empty when none
    static constexpr std::string_view VIBRATION_ENABLED_KEY = "VibrationEnabled";

    static bool IsEnabled();               // the stored int equals 1 (default 1)
    static void SetEnabled(bool enabled);  // stored, saved at once and applied to the library
    static bool SupportsAdvancedHaptics();
    static bool SupportsAnyVibration();

    static void PlaySelection() { PlayPreset(HapticPreset::Selection); }
    static void PlaySuccess() { PlayPreset(HapticPreset::Success); }
    static void PlayWarning() { PlayPreset(HapticPreset::Warning); }
    static void PlayFailure() { PlayPreset(HapticPreset::Failure); }
    static void PlayLight() { PlayPreset(HapticPreset::LightImpact); }
    static void PlayMedium() { PlayPreset(HapticPreset::MediumImpact); }
    static void PlayHeavy() { PlayPreset(HapticPreset::HeavyImpact); }
    static void PlayRigid() { PlayPreset(HapticPreset::RigidImpact); }
    static void PlaySoft() { PlayPreset(HapticPreset::SoftImpact); }
    static void PlayPreset(HapticPreset preset);  // nothing while disabled
    // A missing (empty) clip plays nothing; without clip support the fallback preset plays instead.
    static void PlayClip(std::string_view clip, HapticPreset fallbackPreset);
    static void Stop();
    static void FallbackVibrate();  // the plain vibration, whatever the switch says

    static void Reflect(engine::TypeBuilder<VibrationManager>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static bool Present();  // an instance exists; warns once per absence otherwise
};

}  // namespace game
