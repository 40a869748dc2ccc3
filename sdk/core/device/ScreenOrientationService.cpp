/*
 * Polls the screen in each late update and turns differences from the stored values into events.
 * The constructor stores the size, OnCreate takes the starting orientations from it and from the
 * platform, and OnLateUpdate compares against both. The platform check comes first and stands
 * apart, because the size check returns early when nothing changed.
 */
#include "sdk/core/device/ScreenOrientationService.h"

#include "engine/reflect/TypeRegistry.h"

#include "vendors/Natives.h"

namespace tarvel
{

ScreenOrientationService::ScreenOrientationService()
{
    const auto screen = vendors::Natives::Screen();
    screenWidth_ = screen->Width();
    screenHeight_ = screen->Height();
    screenSize_ = engine::Vector2(static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
}

vendors::ScreenOrientation ScreenOrientationService::OrientationOf(int width, int height)
{
    return width >= height ? vendors::ScreenOrientation::Landscape : vendors::ScreenOrientation::Portrait;
}

float ScreenOrientationService::AspectRatio() const
{
    return screenSize_.x / screenSize_.y;
}

void ScreenOrientationService::OnCreate()
{
    // Starting values are stored without raising events, so listeners have to read the first state
    // from the getters.
    currentOrientation_ = OrientationOf(screenWidth_, screenHeight_);
    currentPlatformOrientation_ = vendors::Natives::Screen()->Orientation();
}

void ScreenOrientationService::OnLateUpdate()
{
    const auto screen = vendors::Natives::Screen();
    const vendors::ScreenOrientation platformOrientation = screen->Orientation();
    if (platformOrientation != currentPlatformOrientation_)
    {
        currentPlatformOrientation_ = platformOrientation;
        onPlatformOrientationChanged_.Invoke(platformOrientation);
    }

    const int width = screen->Width();
    const int height = screen->Height();
    if (width == screenWidth_ && height == screenHeight_)
        return;
    // Size fields are all updated before the events below, so a listener to any of them reads the
    // new size and ratio.
    screenWidth_ = width;
    screenHeight_ = height;
    screenSize_ = engine::Vector2(static_cast<float>(width), static_cast<float>(height));
    const vendors::ScreenOrientation orientation = OrientationOf(width, height);
    // Going from 1080x1920 to 1920x1080 flips Portrait to Landscape and raises this event;
    // 1920x1080 to 1280x720 stays Landscape and raises only the two below.
    if (orientation != currentOrientation_)
    {
        currentOrientation_ = orientation;
        onOrientationChanged_.Invoke(orientation);
    }
    onScreenSizeChanged_.Invoke(screenSize_.x, screenSize_.y);
    aspectChanged_.Invoke(screenSize_.x / screenSize_.y);
}

void ScreenOrientationService::Reflect(engine::TypeBuilder<ScreenOrientationService>& t)
{
    t.Name("tarvel::ScreenOrientationService").Base<engine::Component>();
}

}  // namespace tarvel
