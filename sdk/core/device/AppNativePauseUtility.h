// AppNativePauseUtility: the native-pause switch; this platform cannot pause natively, so it only logs.
#pragma once

namespace tarvel
{

class AppNativePauseUtility
{
public:
    static void SetNativePause(bool isPaused);  // logs only when the value changes
    static bool IsNativePaused();
};

}  // namespace tarvel
