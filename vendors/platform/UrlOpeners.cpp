#include "vendors/platform/UrlOpeners.h"

#include <mutex>

#include "vendors/platform/UrlOpenerStandIn.h"

namespace vendors
{

namespace
{

struct Slot
{
    std::mutex mutex;
    std::shared_ptr<IUrlOpener> opener = std::make_shared<UrlOpenerStandIn>();
};

Slot& TheSlot()
{
    static Slot slot;
    return slot;
}

}  // namespace

std::shared_ptr<IUrlOpener> UrlOpeners::Current()
{
    Slot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    return slot.opener;
}

void UrlOpeners::Install(std::shared_ptr<IUrlOpener> opener)
{
    Slot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    slot.opener = opener ? std::move(opener) : std::make_shared<UrlOpenerStandIn>();
}

}  // namespace vendors
