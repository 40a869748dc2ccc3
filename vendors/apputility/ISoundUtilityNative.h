// ISoundUtilityNative: the native sound utility's calls (mute flag, music volume and its maximum).
#pragma once

namespace vendors
{

class ISoundUtilityNative
{
public:
    virtual ~ISoundUtilityNative() = default;
    virtual bool IsMuted() = 0;      // "isMuted"
    virtual int GetVolume() = 0;     // "getVolume"
    virtual int GetMaxVolume() = 0;  // "getMaxVolume"
};

}  // namespace vendors
