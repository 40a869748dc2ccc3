// WebViewStandIn: records what the presenter asks of the view; tests close it, or fail a page load.
// In the desktop game a shown page also goes to the URL opener, and a key press closes every open view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vendors/CallLog.h"
#include "vendors/webview/IWebViewNative.h"

namespace vendors
{

class WebViewStandIn : public IWebViewNative, public std::enable_shared_from_this<WebViewStandIn>
{
public:
    struct Frame
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // A new view; it stays listed in OpenViews() from Show until it closes.
    static std::shared_ptr<IWebViewNative> Create();
    static std::vector<std::shared_ptr<WebViewStandIn>> OpenViews();
    // Closes every open view as the user would (each asks its should-close handler).
    static void CloseAll();
    // The desktop game sends shown pages to the URL opener as well (off by default).
    static void SetOpensPagesExternally(bool enabled);

    void SetShouldClose(std::function<bool()> shouldClose) override;
    void SetOnPageLoadFailed(std::function<void(int, const std::string&)> failed) override;
    void ShowEmbeddedToolbar(bool navigationButtons, const std::string& doneButtonText,
                             WebViewColor background, WebViewColor titleText) override;
    void SetZoomEnabled(bool enabled) override;
    void SetFrame(int x, int y, int width, int height) override;
    void UpdateFrame() override;
    void Load(const std::string& url) override;
    void Show(bool fade, bool edgeTransition, float duration) override;

    // The user's close button: true when the view closed.
    bool Close();
    void FailLoad(int statusCode, const std::string& error);

    const std::string& Url() const { return url_; }
    Frame CurrentFrame() const { return frame_; }
    bool IsShown() const { return shown_; }
    // "ShowEmbeddedToolbar(true, CLOSE, 1 1 1 1, 0 0 0 1)", "SetZoomEnabled(true)", "SetFrame(x, y, w, h)",
    // "UpdateFrame", "Load(url)", "Show(false, false, 0.4)", "Close".
    CallLog& Calls() { return calls_; }

private:
    CallLog calls_;
    std::function<bool()> shouldClose_;
    std::function<void(int, const std::string&)> loadFailed_;
    std::string url_;
    Frame frame_;
    bool shown_ = false;
};

}  // namespace vendors
