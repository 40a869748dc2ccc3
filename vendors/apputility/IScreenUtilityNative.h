// IScreenUtilityNative: the native screen utility's calls (density, safe-area and system-bar insets).
#pragma once

#include "vendors/apputility/NativeInsets.h"

namespace vendors
{

class IScreenUtilityNative
{
public:
    virtual ~IScreenUtilityNative() = default;
    virtual float GetDensity() = 0;                  // "GetDensity"
    virtual NativeInsets GetSafeAreaInsets() = 0;    // "GetSafeAreaInsets"
    virtual NativeInsets GetSystemBarsInsets() = 0;  // "GetSystemBarsInsets"
};

}  // namespace vendors
