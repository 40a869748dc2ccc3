// IWebViewNative: one in-app web view with an embedded toolbar, as the web presenter drives it.
#pragma once

#include <functional>
#include <string>

namespace vendors
{

struct WebViewColor
{
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
};

class IWebViewNative
{
public:
    virtual ~IWebViewNative() = default;

    // Asked when the user closes the view; true lets it close.
    virtual void SetShouldClose(std::function<bool()> shouldClose) = 0;
    virtual void SetOnPageLoadFailed(
        std::function<void(int statusCode, const std::string& error)> failed) = 0;
    virtual void ShowEmbeddedToolbar(bool navigationButtons, const std::string& doneButtonText,
                                     WebViewColor background, WebViewColor titleText) = 0;
    virtual void SetZoomEnabled(bool enabled) = 0;
    virtual void SetFrame(int x, int y, int width, int height) = 0;
    virtual void UpdateFrame() = 0;
    virtual void Load(const std::string& url) = 0;
    virtual void Show(bool fade, bool edgeTransition, float duration) = 0;
};

}  // namespace vendors
