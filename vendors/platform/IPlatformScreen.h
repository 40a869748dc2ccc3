// IPlatformScreen: what the SDK reads of the screen: size, reported orientation and safe area.
#pragma once

#include "engine/math/Rect.h"
#include "vendors/platform/ScreenOrientation.h"

namespace vendors
{

class IPlatformScreen
{
public:
    virtual ~IPlatformScreen() = default;
    virtual int Width() const = 0;   // pixels
    virtual int Height() const = 0;  // pixels
    virtual ScreenOrientation Orientation() const = 0;
    virtual engine::Rect SafeArea() const = 0;  // pixels, y from the bottom
};

}  // namespace vendors
