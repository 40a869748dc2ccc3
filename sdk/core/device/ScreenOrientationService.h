// ScreenOrientationService: watches the screen after each frame's updates and reports size and orientation
// changes.
#pragma once

#include "engine/core/Component.h"
#include "sdk/core/device/IScreenOrientationService.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

// Tracks two orientations side by side, one derived from the pixel size and one reported by the
// platform. The getters return what the last poll stored rather than asking the screen again, so
// they agree with the events.
class ScreenOrientationService : public engine::Component, public IScreenOrientationService
{
public:
    static void Reflect(engine::TypeBuilder<ScreenOrientationService>& t);
    // Reading the size this early makes ScreenSize and AspectRatio usable before OnCreate has run.
    ScreenOrientationService();  // stores the current screen size

    engine::Event<vendors::ScreenOrientation>& OnOrientationChanged() override
    {
        return onOrientationChanged_;
    }
    engine::Event<vendors::ScreenOrientation>& OnPlatformOrientationChanged() override
    {
        return onPlatformOrientationChanged_;
    }
    // Carries width, then height, in pixels.
    engine::Event<float, float>& OnScreenSizeChanged() override { return onScreenSizeChanged_; }
    // Carries width divided by height and follows each size change, even one that leaves the ratio
    // as it was.
    engine::Event<float>& AspectChanged() override { return aspectChanged_; }
    vendors::ScreenOrientation CurrentOrientation() const override { return currentOrientation_; }
    vendors::ScreenOrientation CurrentPlatformOrientation() const override
    {
        return currentPlatformOrientation_;
    }
    engine::Vector2 ScreenSize() const override { return screenSize_; }
    // A 1920x1080 screen gives about 1.78.
    float AspectRatio() const override;

    // Width >= height is Landscape (3), else Portrait (1).
    static vendors::ScreenOrientation OrientationOf(int width, int height);

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    // The events live in this component and are handed out by reference, so such a reference must
    // not be used after the component is gone.
    engine::Event<vendors::ScreenOrientation> onOrientationChanged_;
    engine::Event<vendors::ScreenOrientation> onPlatformOrientationChanged_;
    engine::Event<float, float> onScreenSizeChanged_;
    engine::Event<float> aspectChanged_;
    int screenWidth_ = 0;   // pixels
    int screenHeight_ = 0;  // pixels
    // A placeholder until OnCreate compares width and height.
    vendors::ScreenOrientation currentOrientation_ = vendors::ScreenOrientation::Portrait;
    // Stays Unknown until OnCreate asks the platform.
    vendors::ScreenOrientation currentPlatformOrientation_ = vendors::ScreenOrientation::Unknown;
    // The same size as the two integers above, as floats; all three must change together.
    engine::Vector2 screenSize_;
};

}  // namespace tarvel
