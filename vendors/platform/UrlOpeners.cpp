/*
 * Both calls reach one process-wide slot, a function-local static built on first use, so it is
 * ready even during static initialization.
 */
#include "vendors/platform/UrlOpeners.h"

#include "vendors/NativeSlot.h"
#include "vendors/platform/UrlOpenerStandIn.h"

namespace vendors
{

namespace
{

NativeSlot<IUrlOpener, UrlOpenerStandIn>& OpenerSlot()
{
    static NativeSlot<IUrlOpener, UrlOpenerStandIn> slot;
    return slot;
}

}  // namespace

std::shared_ptr<IUrlOpener> UrlOpeners::Current()
{
    return OpenerSlot().Current();
}

void UrlOpeners::Install(std::shared_ptr<IUrlOpener> opener)
{
    OpenerSlot().Install(std::move(opener));
}

}  // namespace vendors
