/*
 * Answers sound queries from preset atomics and logs names that start in lower case, so a check
 * must look for "isMuted", not "IsMuted".
 */
#include "vendors/apputility/SoundUtilityStandIn.h"

namespace vendors
{

bool SoundUtilityStandIn::IsMuted()
{
    calls_.Record("isMuted");
    return muted_;
}

int SoundUtilityStandIn::GetVolume()
{
    calls_.Record("getVolume");
    return volume_;
}

int SoundUtilityStandIn::GetMaxVolume()
{
    calls_.Record("getMaxVolume");
    return maxVolume_;
}

}  // namespace vendors
