// VibrationManager: the haptics singleton: the persisted on/off switch ("VibrationEnabled") and the nine
// presets. There is no haptics device here, so played presets are recorded for tests and tools.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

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
    static void SetEnabled(bool enabled);  // stored and saved at once

    void PlaySelection() { PlayPreset(HapticPreset::Selection); }
    void PlaySuccess() { PlayPreset(HapticPreset::Success); }
    void PlayWarning() { PlayPreset(HapticPreset::Warning); }
    void PlayFailure() { PlayPreset(HapticPreset::Failure); }
    void PlayLight() { PlayPreset(HapticPreset::LightImpact); }
    void PlayMedium() { PlayPreset(HapticPreset::MediumImpact); }
    void PlayHeavy() { PlayPreset(HapticPreset::HeavyImpact); }
    void PlayRigid() { PlayPreset(HapticPreset::RigidImpact); }
    void PlaySoft() { PlayPreset(HapticPreset::SoftImpact); }
    void PlayPreset(HapticPreset preset);  // nothing while disabled
    void Stop() {}
    void FallbackVibrate() {}

    const std::vector<HapticPreset>& PlayedPresets() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    static void Reflect(engine::TypeBuilder<VibrationManager>& t);

protected:
    void OnCreate() override;

private:
    static constexpr size_t kMaxRecorded = 256;
    std::vector<HapticPreset> played_;  // the latest presets played, oldest first
};

}  // namespace game
