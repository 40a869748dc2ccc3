/*
 * Keeps the consent platform in one slot that both reads and installs go through.
 */
#include "vendors/consent/ConsentPlatforms.h"

#include "vendors/NativeSlot.h"
#include "vendors/consent/ConsentPlatformStandIn.h"

namespace vendors
{

namespace
{

NativeSlot<IConsentPlatform, ConsentPlatformStandIn>& PlatformSlot()
{
    // A function-local static is built on first use, so code running during static initialisation
    // can reach it too.
    static NativeSlot<IConsentPlatform, ConsentPlatformStandIn> slot;
    return slot;
}

}  // namespace

std::shared_ptr<IConsentPlatform> ConsentPlatforms::Current()
{
    return PlatformSlot().Current();
}

void ConsentPlatforms::Install(std::shared_ptr<IConsentPlatform> platform)
{
    PlatformSlot().Install(std::move(platform));
}

}  // namespace vendors
