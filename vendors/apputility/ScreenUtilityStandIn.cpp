/*
 * Serves preset screen values: each getter first records its call by name, then returns what the
 * matching setter last stored.
 */
#include "vendors/apputility/ScreenUtilityStandIn.h"

namespace vendors
{

float ScreenUtilityStandIn::GetDensity()
{
    calls_.Record("GetDensity");
    return density_;
}

NativeInsets ScreenUtilityStandIn::GetSafeAreaInsets()
{
    calls_.Record("GetSafeAreaInsets");
    // The lock keeps a reader from copying the insets while a setter is halfway through writing
    // them.
    std::lock_guard lock(mutex_);
    return safeAreaInsets_;
}

NativeInsets ScreenUtilityStandIn::GetSystemBarsInsets()
{
    calls_.Record("GetSystemBarsInsets");
    std::lock_guard lock(mutex_);
    return systemBarsInsets_;
}

void ScreenUtilityStandIn::SetSafeAreaInsets(NativeInsets insets)
{
    std::lock_guard lock(mutex_);
    safeAreaInsets_ = insets;
}

void ScreenUtilityStandIn::SetSystemBarsInsets(NativeInsets insets)
{
    std::lock_guard lock(mutex_);
    systemBarsInsets_ = insets;
}

}  // namespace vendors
