/*
 * Turns an orientation's numeric value into fixed text, or into its decimal digits when no name
 * matches.
 */
#include "sdk/core/utils/EnumerationsUtility.h"

namespace tarvel
{

std::string EnumerationsUtility::GetName(vendors::ScreenOrientation orientation)
{
    // Works on the number, so enumerators that share a value cannot be told apart and give one
    // text.
    switch (static_cast<int>(orientation))
    {
        case 0:
            return "Unknown";
        case 1:
            return "Portrait";
        case 2:
            return "PortraitUpsideDown";
        case 3:
            return "LandscapeLeft";  // also the platform's "Landscape"
        case 4:
            return "LandscapeRight";
        case 5:
            return "AutoRotation";
        default:
            // For example, a value of 7 gives "7".
            return std::to_string(static_cast<int>(orientation));
    }
}

}  // namespace tarvel
