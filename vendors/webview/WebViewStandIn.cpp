/*
 * Simulates a web view by logging calls and keeping the last URL and frame. Show adds the view to
 * a process-wide list of open views, and Close removes it if the handler agrees. Load only stores
 * the URL, so it must come before Show for the external opener to receive the right page.
 */
#include "vendors/webview/WebViewStandIn.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/base/TextFormat.h"
#include "vendors/platform/UrlOpeners.h"

namespace vendors
{

namespace
{

struct Registry
{
    std::mutex mutex;
    std::vector<std::shared_ptr<WebViewStandIn>> open;
    // Atomic because Show reads it without taking the mutex.
    std::atomic<bool> external{false};
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

std::string ColorText(const WebViewColor& c)
{
    return engine::TextFormat::Format("{0} {1} {2} {3}", c.r, c.g, c.b, c.a);
}

}  // namespace

std::shared_ptr<IWebViewNative> WebViewStandIn::Create()
{
    return std::make_shared<WebViewStandIn>();
}

std::vector<std::shared_ptr<WebViewStandIn>> WebViewStandIn::OpenViews()
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Returns a copy whose shared pointers keep the views alive after the lock is released.
    return registry.open;
}

void WebViewStandIn::CloseAll()
{
    // Walks a copy, since Close takes the mutex and erases from the real list. A view whose
    // handler refuses stays open.
    for (const auto& view : OpenViews())
        view->Close();
}

void WebViewStandIn::SetOpensPagesExternally(bool enabled)
{
    TheRegistry().external = enabled;
}

void WebViewStandIn::SetShouldClose(std::function<bool()> shouldClose)
{
    shouldClose_ = std::move(shouldClose);
}

void WebViewStandIn::SetOnPageLoadFailed(std::function<void(int, const std::string&)> failed)
{
    loadFailed_ = std::move(failed);
}

void WebViewStandIn::ShowEmbeddedToolbar(bool navigationButtons, const std::string& doneButtonText,
                                         WebViewColor background, WebViewColor titleText)
{
    calls_.Record(std::string("ShowEmbeddedToolbar(") + (navigationButtons ? "true" : "false") + ", " +
                  doneButtonText + ", " + ColorText(background) + ", " + ColorText(titleText) + ")");
}

void WebViewStandIn::SetZoomEnabled(bool enabled)
{
    calls_.Record(std::string("SetZoomEnabled(") + (enabled ? "true" : "false") + ")");
}

void WebViewStandIn::SetFrame(int x, int y, int width, int height)
{
    frame_ = {x, y, width, height};
    calls_.Record(engine::TextFormat::Format("SetFrame({0}, {1}, {2}, {3})", x, y, width, height));
}

void WebViewStandIn::UpdateFrame()
{
    calls_.Record("UpdateFrame");
}

void WebViewStandIn::Load(const std::string& url)
{
    url_ = url;
    calls_.Record("Load(" + url + ")");
}

void WebViewStandIn::Show(bool fade, bool edgeTransition, float duration)
{
    calls_.Record(engine::TextFormat::Format("Show({0}, {1}, {2})", fade ? "true" : "false",
                                             edgeTransition ? "true" : "false", duration));
    shown_ = true;
    {
        // The inner scope releases the mutex before the URL opener is called. shared_from_this
        // needs the view to be owned by a shared_ptr, as Create ensures.
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        registry.open.push_back(shared_from_this());
    }
    if (TheRegistry().external)
        UrlOpeners::Current()->Open(url_);
}

bool WebViewStandIn::Close()
{
    // Logged before the checks, so a refused close also appears in the log.
    calls_.Record("Close");
    // The handler may replace itself while it runs, and the view may lose its last other owner.
    const auto self = shared_from_this();
    const auto shouldClose = shouldClose_;
    // A view that isn't shown returns false without asking the handler; with no handler set, a
    // shown view closes.
    if (!shown_ || (shouldClose && !shouldClose()))
        return false;
    shown_ = false;
    Registry& registry = TheRegistry();
    // Locked only after the handler has returned, because the mutex isn't recursive and a handler
    // may call OpenViews.
    std::lock_guard lock(registry.mutex);
    auto& open = registry.open;
    // Removes every entry for this view, including repeats left by calling Show more than once.
    open.erase(std::remove(open.begin(), open.end(), shared_from_this()), open.end());
    return true;
}

void WebViewStandIn::FailLoad(int statusCode, const std::string& error)
{
    // Runs a copy, so the handler may replace itself during the call.
    const auto failed = loadFailed_;
    if (failed)
        failed(statusCode, error);
}

}  // namespace vendors
