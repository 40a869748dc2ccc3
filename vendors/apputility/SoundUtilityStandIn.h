// SoundUtilityStandIn: configurable mute flag and volume (default unmuted, 10 of 15).
#pragma once

#include <atomic>

#include "vendors/CallLog.h"
#include "vendors/apputility/ISoundUtilityNative.h"

namespace vendors
{

class SoundUtilityStandIn : public ISoundUtilityNative
{
public:
    bool IsMuted() override;
    int GetVolume() override;
    int GetMaxVolume() override;

    void SetMuted(bool muted) { muted_ = muted; }
    // Takes both numbers as given, with no range check: after SetVolume(20, 15), GetVolume()
    // returns 20 and GetMaxVolume() returns 15.
    void SetVolume(int volume, int maxVolume)
    {
        volume_ = volume;
        maxVolume_ = maxVolume;
    }

    // "isMuted", "getVolume", "getMaxVolume".
    CallLog& Calls() { return calls_; }

private:
    CallLog calls_;
    // Atomics let one thread change a setting while another queries it, without a mutex.
    std::atomic<bool> muted_{false};
    std::atomic<int> volume_{10};
    std::atomic<int> maxVolume_{15};
};

}  // namespace vendors
