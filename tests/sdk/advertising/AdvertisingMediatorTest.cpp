// The ad holds of web pages and consent forms where nothing is there to hold: no advertising manager, or
// a mediator already gone while the web view lives on.
#include "sdk/advertising/AdvertisingMediator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/LogCapture.h"
#include "sdk/core/startup/Tarvel.h"
#include "tests/sdk/advertising/support/FakeAdCovers.h"

namespace
{

TEST(AdvertisingMediatorTest, NothingHappensWithoutAManagerOrAfterTheMediatorIsGone)
{
    tarvel::Tarvel::Reset();
    engine::LogCapture log;
    auto consent = std::make_shared<advertisingtest::FakeConsentManager>();
    auto webView = std::make_shared<advertisingtest::FakeWebView>();
    {
        tarvel::AdvertisingMediator mediator(consent, webView);
        webView->showed.Invoke();
        consent->formShowed.Invoke();
        consent->formClosed.Invoke();
        webView->closed.Invoke();
    }
    EXPECT_EQ(consent->formShowed.Count(), 0u);  // its own listeners leave with it
    webView->showed.Invoke();
    webView->closed.Invoke();
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0u);
    tarvel::Tarvel::Reset();
}

}  // namespace
