/*
 * Each action becomes one short text in the call log and nothing vibrates; the calls do not affect
 * one another, so a clip can be "played" without a load.
 */
#include "vendors/haptics/HapticsStandIn.h"

#include <string>

namespace vendors
{

void HapticsStandIn::PlayPreset(int preset)
{
    calls_.Record("preset " + std::to_string(preset));
}

void HapticsStandIn::SetFallbackPreset(int preset)
{
    calls_.Record("fallback " + std::to_string(preset));
}

void HapticsStandIn::LoadClip(std::string_view clip)
{
    calls_.Record("load clip " + std::string(clip));
}

void HapticsStandIn::PlayClip()
{
    calls_.Record("play clip");
}

void HapticsStandIn::Stop()
{
    calls_.Record("stop");
}

void HapticsStandIn::SetHapticsEnabled(bool enabled)
{
    // Logged only: switching haptics off does not stop later calls from being recorded.
    calls_.Record(enabled ? "enabled true" : "enabled false");
}

void HapticsStandIn::Vibrate()
{
    calls_.Record("vibrate");
}

}  // namespace vendors
