// InsetsType: which insets a safe-area panel keeps clear.
#pragma once

namespace tarvel
{

enum class InsetsType : int
{
    All = 0,         // the safe area
    SystemBars = 1,  // the system bars only
};

}  // namespace tarvel
