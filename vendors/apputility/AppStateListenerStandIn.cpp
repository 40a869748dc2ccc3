/*
 * Holds one replaceable callback and reports foreground and background moves to it on demand,
 * logging each move even when no callback is set.
 */
#include "vendors/apputility/AppStateListenerStandIn.h"

#include <thread>

namespace vendors
{

void AppStateListenerStandIn::SetCallback(std::shared_ptr<IAppStateCallback> callback)
{
    calls_.Record(callback ? "setCallback" : "setCallback(null)");
    std::lock_guard lock(mutex_);
    callback_ = std::move(callback);
}

bool AppStateListenerStandIn::HasCallback() const
{
    return Callback() != nullptr;
}

std::shared_ptr<IAppStateCallback> AppStateListenerStandIn::Callback() const
{
    // Returning a shared copy keeps the callback alive through its call, even if another thread
    // replaces it meanwhile.
    std::lock_guard lock(mutex_);
    return callback_;
}

void AppStateListenerStandIn::FireForeground()
{
    calls_.Record("onForeground");
    if (auto callback = Callback())
        callback->OnForeground();
}

void AppStateListenerStandIn::FireBackground()
{
    calls_.Record("onBackground");
    if (auto callback = Callback())
        callback->OnBackground();
}

void AppStateListenerStandIn::FireForegroundOnOtherThread()
{
    // Joining at once keeps the captured pointer valid, but the caller must not hold a lock the
    // callback needs.
    std::thread([this] { FireForeground(); }).join();
}

void AppStateListenerStandIn::FireBackgroundOnOtherThread()
{
    std::thread([this] { FireBackground(); }).join();
}

}  // namespace vendors
