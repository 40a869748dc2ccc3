/*
 * Keeps a process-wide pause flag and logs an error on each change; repeating the current value
 * returns early, so callers may set it freely without flooding the log.
 */
#include "sdk/core/device/AppNativePauseUtility.h"

#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

bool isNativePaused = false;

}  // namespace

void AppNativePauseUtility::SetNativePause(bool isPaused)
{
    if (isPaused == isNativePaused)
        return;
    Tarvel::Logger().LogError("Native pausing on Android not implemented");
    isNativePaused = isPaused;
}

bool AppNativePauseUtility::IsNativePaused()
{
    return isNativePaused;
}

}  // namespace tarvel
