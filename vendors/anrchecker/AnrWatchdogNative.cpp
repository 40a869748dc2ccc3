#include "vendors/anrchecker/AnrWatchdogNative.h"

#include <mutex>

#include "vendors/anrchecker/AnrWatchdogStandInFactory.h"

namespace vendors
{

namespace
{
struct Installed
{
    std::mutex mutex;
    std::shared_ptr<IAnrWatchdogFactory> factory = std::make_shared<AnrWatchdogStandInFactory>();
};
Installed& GetInstalled()
{
    static Installed installed;
    return installed;
}
}  // namespace

std::shared_ptr<IAnrWatchdogFactory> AnrWatchdogNative::Factory()
{
    Installed& installed = GetInstalled();
    std::lock_guard lock(installed.mutex);
    return installed.factory;
}

void AnrWatchdogNative::Install(std::shared_ptr<IAnrWatchdogFactory> factory)
{
    Installed& installed = GetInstalled();
    std::lock_guard lock(installed.mutex);
    installed.factory = factory ? std::move(factory) : std::make_shared<AnrWatchdogStandInFactory>();
}

}  // namespace vendors
