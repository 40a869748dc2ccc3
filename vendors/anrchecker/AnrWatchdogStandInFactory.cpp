/*
 * Records the configuration, then either throws or builds a watchdog from the factory's public
 * settings, which must therefore be set before Create: later changes do not reach a watchdog
 * already built.
 */
#include "vendors/anrchecker/AnrWatchdogStandInFactory.h"

#include <stdexcept>

namespace vendors
{

namespace
{
const char* Bool(bool value)
{
    return value ? "true" : "false";
}
}  // namespace

std::shared_ptr<IAnrWatchdogNative> AnrWatchdogStandInFactory::Create(const AnrWatchdogConfig& config,
                                                                      AnrCallback possibleAnr,
                                                                      AnrCallback falseAnr)
{
    // Recorded before the failure check, so a failed attempt is logged too. A default
    // configuration gives "new 0 0 0 1 false false false 3".
    calls.Record("new " + std::to_string(config.checkInterval) + " " + std::to_string(config.checkTimeout) +
                 " " + std::to_string(config.healthCheckTimeout) + " " + std::to_string(config.logLevel) +
                 " " + Bool(config.useAutoKilling) + " " + Bool(config.useAutoRestart) + " " +
                 Bool(config.logAllThreads) + " " + std::to_string(config.stackLines));
    if (failCreate)
        throw std::runtime_error("AnrWatchdogStandIn: the native watchdog class is missing");
    auto watchdog = std::make_shared<AnrWatchdogStandIn>(config, std::move(possibleAnr), std::move(falseAnr),
                                                         heartbeat, previousSession);
    std::lock_guard lock(mutex_);
    // Only a weak reference is kept, so Last returns null once the watchdog's owners have let it
    // go.
    last_ = watchdog;
    return watchdog;
}

std::shared_ptr<AnrWatchdogStandIn> AnrWatchdogStandInFactory::Last() const
{
    std::lock_guard lock(mutex_);
    return last_.lock();
}

}  // namespace vendors
