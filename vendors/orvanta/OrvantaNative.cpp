#include "vendors/orvanta/OrvantaNative.h"

#include <mutex>

#include "vendors/orvanta/OrvantaPluginStandIn.h"

namespace vendors
{

namespace
{

struct Installed
{
    std::mutex mutex;
    std::shared_ptr<IOrvantaPlugin> plugin = std::make_shared<OrvantaPluginStandIn>();
};

Installed& Get()
{
    static Installed installed;
    return installed;
}

}  // namespace

std::shared_ptr<IOrvantaPlugin> OrvantaNative::Plugin()
{
    Installed& installed = Get();
    std::lock_guard lock(installed.mutex);
    return installed.plugin;
}

void OrvantaNative::Install(std::shared_ptr<IOrvantaPlugin> plugin)
{
    Installed& installed = Get();
    std::lock_guard lock(installed.mutex);
    installed.plugin = plugin ? std::move(plugin) : std::make_shared<OrvantaPluginStandIn>();
}

}  // namespace vendors
