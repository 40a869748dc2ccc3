// The in-app web presenter over the web-view stand-in: one page at a time, the view set up and framed
// inside the system bars, re-framed on a resize, load failures logged with the page's address, and a
// close returning it to idle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/IScreenOrientationService.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/webpresenter/InAppWebPresenter.h"
#include "sdk/webpresenter/WebPresenterInstaller.h"
#include "vendors/Natives.h"
#include "vendors/apputility/ScreenUtilityStandIn.h"
#include "vendors/platform/PlatformScreenStandIn.h"
#include "vendors/webview/WebViewStandIn.h"
#include "vendors/webview/WebViews.h"

namespace
{

using tarvel::Tarvel;

class InAppWebPresenterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        Tarvel::Reset();
        vendors::Natives::Reset();
        // An in-memory store keeps the test away from saved settings. The previous store is kept
        // so that TearDown can put it back.
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
        tarvel::Settings::SetInstance(std::make_shared<tarvel::Settings>());
        // Four different values, so an inset applied to the wrong side shows up in the expected
        // frame.
        screenUtility->SetSystemBarsInsets({50, 10, 30, 20});  // top, right, bottom, left
        vendors::Natives::Install(screenUtility);
        screen->SetSize(1280, 720);
        vendors::Natives::Install(screen);
        // Keeps every view the presenter asks for, so tests can count them, read their calls and
        // make them fail or close.
        vendors::WebViews::SetFactory(
            [this]
            {
                auto view = std::make_shared<vendors::WebViewStandIn>();
                views.push_back(view);
                return view;
            });
        Tarvel::Instance();
        Tarvel::ServiceLocator().AddInstaller(std::make_shared<tarvel::WebPresenterInstaller>());
        // The raw pointer does not keep the presenter alive; it is usable only until TearDown
        // resets the container.
        presenter = dynamic_cast<tarvel::InAppWebPresenter*>(
            Tarvel::ServiceLocator().Resolve<tarvel::IWebPresenter>().get());
        ASSERT_NE(presenter, nullptr);
        presenter->OnShowed().Add([this] { events.push_back("showed"); });
        presenter->OnClosed().Add([this] { events.push_back("closed"); });
        engine::Runtime::Frame(1.0f / 120.0f);  // the presenter starts
    }
    void TearDown() override
    {
        Tarvel::Reset();
        engine::Runtime::Shutdown();
        // The factory captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        vendors::WebViews::SetFactory({});
        vendors::Natives::Reset();
        engine::SettingsStore::Install(std::move(previousStore));
    }

    // Counts log lines that contain the text, each line at most once however often the text occurs
    // in it.
    int CountInfo(const std::string& part) const
    {
        int count = 0;
        for (const std::string& text : capture.Texts(engine::LogLevel::Info))
            count += text.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    std::shared_ptr<vendors::ScreenUtilityStandIn> screenUtility =
        std::make_shared<vendors::ScreenUtilityStandIn>();
    std::shared_ptr<vendors::PlatformScreenStandIn> screen =
        std::make_shared<vendors::PlatformScreenStandIn>();
    std::vector<std::shared_ptr<vendors::WebViewStandIn>> views;
    std::vector<std::string> events;
    tarvel::InAppWebPresenter* presenter = nullptr;
    engine::LogCapture capture;
    std::unique_ptr<engine::SettingsStore> previousStore;
};

TEST_F(InAppWebPresenterTest, OnePageAtATimeInsideTheSystemBars)
{
    presenter->Show("https://hillshot.example.com/privacy");
    // Refused while the first page is open: no second view is created, no second "showed" is
    // raised, and the refused address goes to the log.
    presenter->Show("https://hillshot.example.com/terms");
    ASSERT_EQ(views.size(), 1u);
    // The frame starts at the left and top insets, (20, 50). Its width is 1280 - 20 - 10 = 1250
    // and its height 720 - 50 - 30 = 640. The order matters too: the view is set up and framed
    // before it loads, and shown last.
    EXPECT_EQ(
        views[0]->Calls().Calls(),
        (std::vector<std::string>{"ShowEmbeddedToolbar(true, CLOSE, 1 1 1 1, 0 0 0 1)",
                                  "SetZoomEnabled(true)", "SetFrame(20, 50, 1250, 640)",
                                  "Load(https://hillshot.example.com/privacy)", "Show(false, false, 0.4)"}));
    EXPECT_EQ(events, (std::vector<std::string>{"showed"}));
    EXPECT_EQ(
        CountInfo("Can't open url 'https://hillshot.example.com/terms', cause web view already displayed!"),
        1);
    EXPECT_TRUE(presenter->IsWebViewActive());
}

TEST_F(InAppWebPresenterTest, AResizeReframesTheOpenView)
{
    tarvel::IScreenOrientationService& orientation =
        *Tarvel::ServiceLocator().Resolve<tarvel::IScreenOrientationService>();
    orientation.OnScreenSizeChanged().Invoke(720.0f, 1280.0f);  // no view yet: nothing to do
    presenter->Show("https://hillshot.example.com/privacy");
    // Drops the calls made while opening, so the comparison below covers the resize alone.
    views[0]->Calls().Clear();
    orientation.OnScreenSizeChanged().Invoke(720.0f, 1280.0f);
    EXPECT_EQ(views[0]->Calls().Calls(),
              (std::vector<std::string>{"SetFrame(20, 50, 690, 1200)", "UpdateFrame"}));
}

TEST_F(InAppWebPresenterTest, AFailedLoadIsLoggedAndTheViewStaysUntilClosed)
{
    presenter->Show("https://hillshot.example.com/privacy");
    // A failed load does not close the page. The presenter stays active and would refuse another
    // address until the view is closed.
    views[0]->FailLoad(404, "Not Found");
    EXPECT_EQ(
        CountInfo(
            "URL 'https://hillshot.example.com/privacy' load failed with status '404', error: 'Not Found'"),
        1);
    EXPECT_TRUE(presenter->IsWebViewActive());

    // Closing the view from its own side is enough: the presenter becomes inactive, clears its
    // address and raises "closed" once.
    EXPECT_TRUE(views[0]->Close());
    EXPECT_FALSE(presenter->IsWebViewActive());
    EXPECT_EQ(presenter->Url(), "");
    EXPECT_EQ(events, (std::vector<std::string>{"showed", "closed"}));

    // After a close the next page gets a new view; the old one is not reused.
    presenter->Show("https://hillshot.example.com/terms");
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[1]->Url(), "https://hillshot.example.com/terms");
    EXPECT_FALSE(views[0]->Close()) << "a closed view is gone";
}

}  // namespace
