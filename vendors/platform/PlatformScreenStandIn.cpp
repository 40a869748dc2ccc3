/*
 * The readings come from plain fields behind one mutex, so setters and getters may run on
 * different threads. Each call locks for itself, so two getters in a row are not one snapshot.
 */
#include "vendors/platform/PlatformScreenStandIn.h"

namespace vendors
{

int PlatformScreenStandIn::Width() const
{
    std::lock_guard lock(mutex_);
    return width_;
}

int PlatformScreenStandIn::Height() const
{
    std::lock_guard lock(mutex_);
    return height_;
}

ScreenOrientation PlatformScreenStandIn::Orientation() const
{
    std::lock_guard lock(mutex_);
    return orientation_;
}

engine::Rect PlatformScreenStandIn::SafeArea() const
{
    std::lock_guard lock(mutex_);
    return safeArea_;
}

void PlatformScreenStandIn::SetSize(int width, int height)
{
    std::lock_guard lock(mutex_);
    width_ = width;
    height_ = height;
    // A square counts as landscape: 1000 x 1000 gives LandscapeLeft, 1080 x 1920 Portrait. Call
    // SetOrientation or SetSafeArea after SetSize, which overwrites both.
    orientation_ = width >= height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    safeArea_ = engine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

void PlatformScreenStandIn::SetOrientation(ScreenOrientation orientation)
{
    std::lock_guard lock(mutex_);
    orientation_ = orientation;
}

void PlatformScreenStandIn::SetSafeArea(engine::Rect safeArea)
{
    std::lock_guard lock(mutex_);
    safeArea_ = safeArea;
}

}  // namespace vendors
