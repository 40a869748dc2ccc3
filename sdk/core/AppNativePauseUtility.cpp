/*
 * Keeps one process-wide pause flag, set and read through the two static methods.
 */
#include "sdk/core/AppNativePauseUtility.h"

#include "sdk/core/ILogger.h"
#include "sdk/core/Tarvel.h"

namespace tarvel
{

namespace
{

bool isNativePaused = false;

}  // namespace

void AppNativePauseUtility::SetNativePause(bool isPaused)
{
    // A repeated request ends here, so the message is logged once per change.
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
