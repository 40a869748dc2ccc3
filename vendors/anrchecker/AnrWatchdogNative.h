// AnrWatchdogNative: the watchdog factory the SDK uses; the stand-in factory by default. Thread-safe.
#pragma once

#include <memory>

#include "vendors/anrchecker/IAnrWatchdogNative.h"

namespace vendors
{

class AnrWatchdogNative
{
public:
    static std::shared_ptr<IAnrWatchdogFactory> Factory();
    static void Install(
        std::shared_ptr<IAnrWatchdogFactory> factory);  // null restores a fresh stand-in factory
};

}  // namespace vendors
