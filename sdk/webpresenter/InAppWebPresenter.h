// InAppWebPresenter: shows pages in an in-app web view over the game, one page at a time, framed inside
// the system bars and re-framed when the screen size changes. Lives on the SDK's root object.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "sdk/core/device/IWebPresenter.h"
#include "sdk/core/device/IWebView.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace vendors
{
class IWebViewNative;
}  // namespace vendors

namespace tarvel
{

class IScreenOrientationService;
class ScreenUtility;

class InAppWebPresenter : public engine::Component, public IWebPresenter, public IWebView
{
public:
    struct Frame
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    void Show(std::string_view url) override;
    engine::Event<>& OnShowed() override { return onShowed_; }
    engine::Event<>& OnClosed() override { return onClosed_; }

    bool IsWebViewActive() const { return isWebViewActive_; }
    const std::string& Url() const { return url_; }
    // The view's frame for a screen of width x height pixels: inside the system bars.
    Frame WebViewFrame(int width, int height) const;

    static void Reflect(engine::TypeBuilder<InAppWebPresenter>& t);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Open(const std::string& url);
    void OnScreenSizeChanged(float width, float height);
    void OnPageLoadFailed(int statusCode, const std::string& error);
    bool OnViewClosed();
    void ApplyFrame(const Frame& frame);

    std::shared_ptr<vendors::IWebViewNative> presenter_;
    std::shared_ptr<IScreenOrientationService> screenOrientationService_;
    std::shared_ptr<ScreenUtility> screenUtility_;
    uint64_t screenSizeListener_ = 0;
    bool isWebViewActive_ = false;
    std::string url_;
    engine::Event<> onShowed_;
    engine::Event<> onClosed_;
};

}  // namespace tarvel
