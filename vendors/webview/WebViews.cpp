#include "vendors/webview/WebViews.h"

#include <mutex>

#include "vendors/webview/WebViewStandIn.h"

namespace vendors
{

namespace
{

struct Slot
{
    std::mutex mutex;
    WebViews::Factory factory;
};

Slot& TheSlot()
{
    static Slot slot;
    return slot;
}

}  // namespace

std::shared_ptr<IWebViewNative> WebViews::Create()
{
    Factory factory;
    {
        Slot& slot = TheSlot();
        std::lock_guard lock(slot.mutex);
        // Copied under the lock and called after it is released, so a factory may itself call
        // SetFactory.
        factory = slot.factory;
    }
    return factory ? factory() : WebViewStandIn::Create();
}

void WebViews::SetFactory(Factory factory)
{
    Slot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    slot.factory = std::move(factory);
}

}  // namespace vendors
