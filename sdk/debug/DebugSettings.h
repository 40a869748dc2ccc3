// DebugSettings: the panel's own preferences in the settings store.
#pragma once

#include <string_view>

namespace tarvel
{

class DebugSettings
{
public:
    static constexpr std::string_view FontSizeKey = "DebugFontSize";
    static constexpr std::string_view FoldingKey = "DebugFolding";
    static constexpr std::string_view ModulesKey = "DebugModules";
    static constexpr int DefaultFontSize = 30;

    static int FontSize();  // DefaultFontSize until set
    static void SetFontSize(int size);
    static bool IsFold();  // sections start folded
    static void SetFold(bool fold);
    static bool IsDebugModules();
    static void SetDebugModules(bool enabled);
};

}  // namespace tarvel
