/*
 * Turns a named colour into the hex text that the logger's colour argument takes.
 */
#include "sdk/core/logging/LogColor.h"

namespace tarvel
{

std::string LogColor::ColorToHex(Color color)
{
    switch (color)
    {
        case Red:
            return "#FF0000";
        case Black:
            return "#000000";
        case Blue:
            return "#0000FF";
        case Green:
            return "#00FF00";
        case Cyan:
            return "#00FFFF";
        case Gray:
            return "#808080";
        case Magenta:
            return "#FF00FF";
        case White:
            return "#FFFFFF";
        case Yellow:
            return "#FFEB04";
    }
    // Reached only by a value cast from outside the enumeration, which comes out as black.
    return "#000000";
}

}  // namespace tarvel
