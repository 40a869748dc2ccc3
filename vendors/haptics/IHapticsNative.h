// IHapticsNative: the device haptics library: preset patterns, haptic clips with a fallback preset, a
// global switch, capability queries and the platform's plain vibration.
#pragma once

#include <string_view>

namespace vendors
{

class IHapticsNative
{
public:
    virtual ~IHapticsNative() = default;
    virtual void PlayPreset(int preset) = 0;           // the library's preset number (0 ... 8)
    virtual void SetFallbackPreset(int preset) = 0;    // played by a clip on devices that cannot play it
    virtual void LoadClip(std::string_view clip) = 0;  // the clip's data
    virtual void PlayClip() = 0;                       // the loaded clip
    virtual void Stop() = 0;
    virtual void SetHapticsEnabled(bool enabled) = 0;  // the library's global switch
    virtual bool SupportsAdvancedHaptics() = 0;        // can play haptic clips
    virtual bool SupportsAnyVibration() = 0;           // the platform version supports the library
    virtual void Vibrate() = 0;                        // the platform's plain vibration
};

}  // namespace vendors
