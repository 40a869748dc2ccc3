// HapticsStandIn: records every haptics call; both capabilities default to supported.
#pragma once

#include <atomic>

#include "vendors/CallLog.h"
#include "vendors/haptics/IHapticsNative.h"

namespace vendors
{

class HapticsStandIn : public IHapticsNative
{
public:
    void PlayPreset(int preset) override;
    void SetFallbackPreset(int preset) override;
    void LoadClip(std::string_view clip) override;
    void PlayClip() override;
    void Stop() override;
    void SetHapticsEnabled(bool enabled) override;
    bool SupportsAdvancedHaptics() override { return advanced_; }
    bool SupportsAnyVibration() override { return any_; }
    void Vibrate() override;

    void SetCapabilities(bool advanced, bool any)
    {
        advanced_ = advanced;
        any_ = any;
    }

    // "preset 4", "fallback 2", "load clip <data>", "play clip", "stop", "enabled true", "vibrate".
    CallLog& Calls() { return calls_; }

private:
    CallLog calls_;
    std::atomic<bool> advanced_{true};
    std::atomic<bool> any_{true};
};

}  // namespace vendors
