// SoundUtility: the device's mute flag and music volume, for ad analytics.
#pragma once

namespace tarvel
{

class SoundUtility
{
public:
    static SoundUtility& Instance();  // created on first use

    bool IsMuted() const;
    float Volume() const;  // volume / maximum, 0 when the maximum is 0 or less
};

}  // namespace tarvel
