// LogColor: the named colours of coloured SDK log lines and their "#RRGGBB" text.
#pragma once

#include <string>

namespace tarvel
{

class LogColor
{
public:
    enum Color
    {
        Red,      // #FF0000
        Black,    // #000000
        Blue,     // #0000FF
        Green,    // #00FF00
        Cyan,     // #00FFFF
        Gray,     // #808080
        Magenta,  // #FF00FF
        White,    // #FFFFFF
        Yellow,   // #FFEB04
    };

    static std::string ColorToHex(Color color);  // "#" + six upper-case hex digits RRGGBB
};

}  // namespace tarvel
