// ScreenOrientation: the platform's screen orientation numbering (LandscapeLeft and Landscape share 3).
#pragma once

namespace vendors
{

enum class ScreenOrientation : int
{
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    Landscape = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

}  // namespace vendors
