/*
 * Keeps one process-wide flag behind two static calls; atomic, so threads may read and set it
 * without a lock.
 */
#include "sdk/debug/TarvelDebug.h"

#include <atomic>

namespace tarvel
{

namespace
{
std::atomic<bool> debugSwitch{false};
}  // namespace

bool TarvelDebug::IsDebug()
{
    return debugSwitch;
}

void TarvelDebug::SetDebug(bool enabled)
{
    debugSwitch = enabled;
}

}  // namespace tarvel
