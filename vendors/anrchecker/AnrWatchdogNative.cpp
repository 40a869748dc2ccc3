/*
 * Forwards to one process-wide slot that holds the factory and does the locking; a new factory
 * affects later Factory calls, not watchdogs already built.
 */
#include "vendors/anrchecker/AnrWatchdogNative.h"

#include "vendors/NativeSlot.h"
#include "vendors/anrchecker/AnrWatchdogStandInFactory.h"

namespace vendors
{

namespace
{

NativeSlot<IAnrWatchdogFactory, AnrWatchdogStandInFactory>& FactorySlot()
{
    static NativeSlot<IAnrWatchdogFactory, AnrWatchdogStandInFactory> slot;
    return slot;
}

}  // namespace

std::shared_ptr<IAnrWatchdogFactory> AnrWatchdogNative::Factory()
{
    return FactorySlot().Current();
}

void AnrWatchdogNative::Install(std::shared_ptr<IAnrWatchdogFactory> factory)
{
    FactorySlot().Install(std::move(factory));
}

}  // namespace vendors
