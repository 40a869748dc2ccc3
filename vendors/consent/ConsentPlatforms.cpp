#include "vendors/consent/ConsentPlatforms.h"

#include <mutex>

#include "vendors/consent/ConsentPlatformStandIn.h"

namespace vendors
{

namespace
{

struct Slot
{
    std::mutex mutex;
    std::shared_ptr<IConsentPlatform> platform = std::make_shared<ConsentPlatformStandIn>();
};

Slot& TheSlot()
{
    static Slot slot;
    return slot;
}

}  // namespace

std::shared_ptr<IConsentPlatform> ConsentPlatforms::Current()
{
    Slot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    return slot.platform;
}

void ConsentPlatforms::Install(std::shared_ptr<IConsentPlatform> platform)
{
    Slot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    slot.platform = platform ? std::move(platform) : std::make_shared<ConsentPlatformStandIn>();
}

}  // namespace vendors
