/*
 * Opens one native web view at a time over the game and keeps it inside the system bars. OnStart
 * looks up the screen services and subscribes to size changes, and OnDestroy takes that back. In
 * between, Show opens a view unless one is active, and the view's close callback releases it and
 * resets the state, which is what lets the next Show succeed.
 */
#include "sdk/webpresenter/InAppWebPresenter.h"

#include "engine/base/TextFormat.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/IScreenOrientationService.h"
#include "sdk/core/device/ScreenUtility.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/Natives.h"
#include "vendors/webview/IWebViewNative.h"
#include "vendors/webview/WebViews.h"

namespace tarvel
{

void InAppWebPresenter::OnStart()
{
    IServiceLocator& locator = Tarvel::ServiceLocator();
    screenUtility_ = locator.Resolve<ScreenUtility>();
    screenOrientationService_ = locator.Resolve<IScreenOrientationService>();
    if (screenOrientationService_)
        screenSizeListener_ = screenOrientationService_->OnScreenSizeChanged().Add(
            [this](float width, float height) { OnScreenSizeChanged(width, height); });
}

void InAppWebPresenter::OnDestroy()
{
    // The listener captures this, so it is removed while the service is still held.
    if (screenOrientationService_)
        screenOrientationService_->OnScreenSizeChanged().Remove(screenSizeListener_);
    screenOrientationService_.reset();
    // A view left open must not call back into a destroyed presenter.
    if (presenter_)
    {
        presenter_->SetShouldClose({});
        presenter_->SetOnPageLoadFailed({});
        presenter_.reset();
    }
}

void InAppWebPresenter::Show(std::string_view url)
{
    url_ = std::string(url);
    Open(url_);
}

void InAppWebPresenter::Open(const std::string& url)
{
    if (isWebViewActive_)
    {
        Tarvel::Logger().LogInfo("Can't open url '" + url + "', cause web view already displayed!");
        return;
    }
    presenter_ = vendors::WebViews::Create();
    // Callbacks and frame are set before Load, so a page that fails early is still reported and
    // the view first appears at its proper size.
    presenter_->SetShouldClose([this] { return OnViewClosed(); });
    presenter_->SetOnPageLoadFailed([this](int statusCode, const std::string& error)
                                    { OnPageLoadFailed(statusCode, error); });
    presenter_->ShowEmbeddedToolbar(true, "CLOSE", {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    presenter_->SetZoomEnabled(true);
    const auto screen = vendors::Natives::Screen();
    ApplyFrame(WebViewFrame(screen->Width(), screen->Height()));
    presenter_->Load(url);
    presenter_->Show(false, false, 0.4f);
    // Set before the event, so a listener that calls Show again is refused instead of replacing
    // the view just opened.
    isWebViewActive_ = true;
    onShowed_.Invoke();
}

InAppWebPresenter::Frame InAppWebPresenter::WebViewFrame(int width, int height) const
{
    const Insets insets =
        screenUtility_ ? screenUtility_->GetSystemBarsInsets() : ScreenUtility().GetSystemBarsInsets();
    // On a 1080 x 2400 screen with insets of 100 at the top and 50 at the bottom, the frame is 0,
    // 100, 1080, 2250.
    return {insets.Left, insets.Top, width - insets.Left - insets.Right, height - insets.Top - insets.Bottom};
}

void InAppWebPresenter::ApplyFrame(const Frame& frame)
{
    presenter_->SetFrame(frame.x, frame.y, frame.width, frame.height);
}

void InAppWebPresenter::OnScreenSizeChanged(float width, float height)
{
    // Size changes arrive whether or not a view is open. With none there is nothing to re-frame,
    // as Open measures the screen itself.
    if (!presenter_)
        return;
    ApplyFrame(WebViewFrame(static_cast<int>(width), static_cast<int>(height)));
    presenter_->UpdateFrame();
}

void InAppWebPresenter::OnPageLoadFailed(int statusCode, const std::string& error)
{
    Tarvel::Logger().LogInfo(engine::TextFormat::Format(
        "URL '{0}' load failed with status '{1}', error: '{2}'", url_, statusCode, error));
}

bool InAppWebPresenter::OnViewClosed()
{
    if (presenter_)
    {
        presenter_->SetShouldClose({});
        presenter_->SetOnPageLoadFailed({});
    }
    presenter_.reset();
    isWebViewActive_ = false;
    url_.clear();
    // Raised last, with the view gone and the flag down, so a listener can open the next page
    // right away.
    onClosed_.Invoke();
    return true;
}

void InAppWebPresenter::Reflect(engine::TypeBuilder<InAppWebPresenter>& t)
{
    t.Name("tarvel::InAppWebPresenter").Base<engine::Component>();
}

}  // namespace tarvel
