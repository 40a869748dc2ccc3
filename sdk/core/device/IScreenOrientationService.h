// IScreenOrientationService: screen size, orientation class and platform orientation, with change events.
#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "vendors/platform/ScreenOrientation.h"

namespace tarvel
{

class IScreenOrientationService
{
public:
    virtual ~IScreenOrientationService() = default;
    virtual engine::Event<vendors::ScreenOrientation>& OnOrientationChanged() = 0;  // Portrait or Landscape
    virtual engine::Event<vendors::ScreenOrientation>& OnPlatformOrientationChanged() = 0;
    virtual engine::Event<float, float>& OnScreenSizeChanged() = 0;  // width, height
    virtual engine::Event<float>& AspectChanged() = 0;               // width / height
    virtual vendors::ScreenOrientation CurrentOrientation() const = 0;
    virtual vendors::ScreenOrientation CurrentPlatformOrientation() const = 0;
    virtual engine::Vector2 ScreenSize() const = 0;
    virtual float AspectRatio() const = 0;
};

}  // namespace tarvel
