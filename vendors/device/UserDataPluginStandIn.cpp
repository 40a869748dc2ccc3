/*
 * Imitates a plugin that answers through a proxy. getAllData either starts a worker that sends the
 * desktop values, or parks the proxy until Answer() sends them on the caller's thread. At most one
 * worker runs at a time, and Join() waits for it.
 */
#include "vendors/device/UserDataPluginStandIn.h"

namespace vendors
{

UserDataPluginStandIn::~UserDataPluginStandIn()
{
    // Destroying a std::thread that is still joinable terminates the program.
    Join();
}

void UserDataPluginStandIn::getAllData(std::shared_ptr<IUserDataProxyNative> proxy)
{
    calls.Record("getAllData");
    if (!proxy)
        return;
    if (!autoAnswer)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_ = std::move(proxy);
        return;
    }
    // Assigning to a joinable std::thread also terminates, so an earlier answer must finish first.
    Join();
    // Copied before the thread starts, so a later change to headphones does not affect this
    // answer.
    const bool plugged = headphones;
    worker_ = std::thread([proxy = std::move(proxy), plugged] { AnswerWithDesktopValues(*proxy, plugged); });
}

std::optional<bool> UserDataPluginStandIn::isHeadphonesConnected()
{
    calls.Record("isHeadphonesConnected");
    if (!headphonesKnown)
        return std::nullopt;
    return headphones;
}

std::int64_t UserDataPluginStandIn::getRamFreeSize()
{
    calls.Record("getRamFreeSize");
    return 2048;
}

bool UserDataPluginStandIn::Answer()
{
    std::shared_ptr<IUserDataProxyNative> proxy;
    {
        // The move empties pending_, so a second Answer() returns false. The callbacks run after
        // the lock is released.
        std::lock_guard<std::mutex> lock(mutex_);
        proxy = std::move(pending_);
    }
    if (!proxy)
        return false;
    AnswerWithDesktopValues(*proxy, headphones);
    return true;
}

void UserDataPluginStandIn::Join()
{
    if (worker_.joinable())
        worker_.join();
}

void UserDataPluginStandIn::AnswerWithDesktopValues(IUserDataProxyNative& proxy, bool headphones)
{
    proxy.setDeviceInfo("Desktop", "Hillshot", "33", false, true);
    proxy.setCpuInfo("x86_64 desktop", "cpuinfo", "GenericVendor", 800, 3600);
    proxy.setMemoryInfo(64'000, 256'000, 0, 0, 4096);
    proxy.setMiscellaneous("none", "UTC", headphones);
    // Must stay last, because it tells the proxy that the answer is complete.
    proxy.sendCompleted();
}

}  // namespace vendors
