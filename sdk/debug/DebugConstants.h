// DebugConstants: names the debug module shares.
#pragma once

#include <string_view>

namespace tarvel
{

struct DebugConstants
{
    static constexpr std::string_view LevelKey = "Tarvel.Level";  // no reader in this game
    static constexpr std::string_view TarvelFolder = "Tarvel";
    static constexpr std::string_view DebugObjectsFileName = "DebugObjects";
    static constexpr std::string_view WidgetPositionXKey = "Tarvel.DebugWidgetPositionX";
    static constexpr std::string_view WidgetPositionYKey = "Tarvel.DebugWidgetPositionY";
};

}  // namespace tarvel
