// ScreenOrientation: how the device is held, numbered as the platform reports it.
#pragma once

namespace engine
{

enum class ScreenOrientation
{
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
};

}  // namespace engine
