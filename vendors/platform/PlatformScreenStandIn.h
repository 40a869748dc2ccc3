// PlatformScreenStandIn: a configurable screen (default 1080 x 1920 portrait, safe area the full screen).
#pragma once

#include <mutex>

#include "vendors/platform/IPlatformScreen.h"

namespace vendors
{

class PlatformScreenStandIn : public IPlatformScreen
{
public:
    int Width() const override;
    int Height() const override;
    ScreenOrientation Orientation() const override;
    engine::Rect SafeArea() const override;

    // Also resets the safe area to the full screen and the orientation to the size's class.
    void SetSize(int width, int height);
    void SetOrientation(ScreenOrientation orientation);
    void SetSafeArea(engine::Rect safeArea);

private:
    mutable std::mutex mutex_;
    int width_ = 1080;
    int height_ = 1920;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    engine::Rect safeArea_{0.0f, 0.0f, 1080.0f, 1920.0f};
};

}  // namespace vendors
