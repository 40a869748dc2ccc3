/*
 * Gives out the plugin in use and lets it be swapped, both through one shared slot.
 */
#include "vendors/orvanta/OrvantaNative.h"

#include "vendors/NativeSlot.h"
#include "vendors/orvanta/OrvantaPluginStandIn.h"

namespace vendors
{

namespace
{

NativeSlot<IOrvantaPlugin, OrvantaPluginStandIn>& PluginSlot()
{
    // Built on first use, which C++ makes thread-safe.
    static NativeSlot<IOrvantaPlugin, OrvantaPluginStandIn> slot;
    return slot;
}

}  // namespace

std::shared_ptr<IOrvantaPlugin> OrvantaNative::Plugin()
{
    // The caller's shared pointer keeps this plugin alive even if another is installed meanwhile.
    return PluginSlot().Current();
}

void OrvantaNative::Install(std::shared_ptr<IOrvantaPlugin> plugin)
{
    PluginSlot().Install(std::move(plugin));
}

}  // namespace vendors
