// The purchase connector: a module of the attribution service only when the settings switch it on,
// configured with the SDK, observing once the SDK starts, its answers republished by its hub.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "sdk/analytics/purchases/IAnalyticsInAppPurchasesService.h"
#include "sdk/appsflyer/AppsFlyerPurchaseConnectorModule.h"
#include "sdk/appsflyer/PurchaseConnectorListener.h"
#include "tests/sdk/appsflyer/AppsFlyerFixture.h"

namespace
{

using tarvel::AppsFlyerPurchaseConnectorEvents;
using tarvel::Tarvel;

class AppsFlyerPurchaseConnectorModuleTest : public appsflyertest::AppsFlyerFixture
{
protected:
    void Purchase()
    {
        // Takes the service from the container, as a game would, so StartSdk has to run before it.
        // The arguments are fixed, which lets the two switch positions be compared on the same
        // purchase.
        Tarvel::ServiceLocator().Resolve<tarvel::IAnalyticsInAppPurchasesService>()->LogPurchaseSuccess(
            "shop", "tx1", "coins_100", "Coins", "Consumable", "EUR", "1.99", "1.99", "receipt", false, "key",
            "signature", "{}");
    }
};

TEST_F(AppsFlyerPurchaseConnectorModuleTest, SwitchedOnItIsConfiguredWithTheSdkAndStartsWithIt)
{
    StartSdk(true);
    auto service = Tarvel::ServiceLocator().Resolve<tarvel::AppsFlyerAnalyticsService>();
    // The connector's module comes second; with the switch off the count is one.
    ASSERT_EQ(service->Modules().size(), 2u);
    EXPECT_TRUE(dynamic_cast<tarvel::AppsFlyerPurchaseConnectorModule*>(service->Modules()[1].get()));
    // The list is compared whole, so the order counts as well: the options are set before build,
    // and observing starts only after it. The sandbox flag follows the build type, false when
    // NDEBUG is defined and true otherwise.
    const std::vector<std::string> expected{"init GOOGLE with callbacks",
#ifdef NDEBUG
                                            "setIsSandbox false",
#else
                                            "setIsSandbox true",
#endif
                                            "setAutoLogPurchaseRevenue 1 2",
                                            "setPurchaseRevenueValidationListeners true",
                                            "build",
                                            "startObservingTransactions"};
    EXPECT_EQ(connector->calls.Calls(), expected);
    EXPECT_TRUE(log.Contains("AppsFlyer.PurchaseConnector Init."));
    EXPECT_TRUE(log.Contains("AppsFlyer.PurchaseConnector Start."));
    engine::GameObject* root = Tarvel::Instance().RootObject();
    ASSERT_TRUE(root);
    // The connector's listener sits on the same scene object as the SDK's own, found by its path
    // under the root. The object is kept in a variable because it is destroyed further down.
    auto* listenerObject = root->GetTransform().Find("AnalyticsManager/AppsFlyerListener");
    ASSERT_TRUE(listenerObject);
    EXPECT_TRUE(listenerObject->GetGameObject().GetComponent<tarvel::PurchaseConnectorListener>());

    // The purchase adapter stands down.
    sdk->calls.Clear();
    Purchase();
    EXPECT_TRUE(Calls("validateAndSendInAppPurchase").empty());

    std::vector<std::string> answers;
    // Both handlers hold a reference to the local list. They stay in the hub until TearDown, so
    // nothing may fire an answer once the test body has ended.
    AppsFlyerPurchaseConnectorEvents::DidReceivePurchaseRevenueValidationInfo().Add(
        [&answers](const std::string& info) { answers.push_back("info " + info); });
    AppsFlyerPurchaseConnectorEvents::DidReceivePurchaseRevenueError().Add(
        [&answers](const std::string& error) { answers.push_back("error " + error); });
    connector->FireValidationInfo(R"({"result":true})");
    connector->FireValidationInfo("");  // nothing to report
    connector->FireError("network");
    // Three answers were fired but two arrive: the empty one is dropped before it reaches the hub.
    EXPECT_EQ(answers, (std::vector<std::string>{R"(info {"result":true})", "error network"}));
    // The answer holds the purchase's order and token: the log keeps only its length.
    EXPECT_TRUE(log.Contains(
        "AppsFlyerPurchaseConnectorEvents: didReceivePurchaseRevenueValidationInfo: (15 characters)"));
    // The text is 15 characters long, which is the number logged above, and the text itself must
    // not appear.
    EXPECT_FALSE(log.Contains(R"({"result":true})"));
    EXPECT_TRUE(log.Contains("AppsFlyerPurchaseConnectorEvents: didReceivePurchaseRevenueError: network"));

    // The connector outlives the scene objects: once the listener is gone its answers reach nobody.
    engine::Object::Destroy(&listenerObject->GetGameObject());
    // Emptied so that only late answers could show up. No frame runs after the destroy, so the
    // listener must be cut off by the time these two are fired.
    answers.clear();
    connector->FireValidationInfo(R"({"result":false})");
    connector->FireError("late");
    EXPECT_TRUE(answers.empty());
}

TEST_F(AppsFlyerPurchaseConnectorModuleTest, SwitchedOffThereIsNoConnectorAndPurchasesAreValidated)
{
    StartSdk(false);
    EXPECT_EQ(Tarvel::ServiceLocator().Resolve<tarvel::AppsFlyerAnalyticsService>()->Modules().size(), 1u);
    EXPECT_TRUE(connector->calls.Calls().empty());
    Purchase();
    // The same purchase that produced no call with the connector on is now validated exactly once.
    EXPECT_EQ(Calls("validateAndSendInAppPurchase").size(), 1u);
}

TEST_F(AppsFlyerPurchaseConnectorModuleTest, WithoutAListenerObjectTheConnectorStillStarts)
{
    // Built by hand without StartSdk, so there is no scene object to carry a listener. Init logs
    // this and goes on without callbacks instead of giving up.
    tarvel::AppsFlyerPurchaseConnectorModule module;
    module.Init();
    module.Start();
    EXPECT_TRUE(log.Contains("AppsFlyer.PurchaseConnector: the AppsFlyer listener must exist"));
    // The first and last calls are enough to show that the sequence ran from initialisation
    // through to observing.
    EXPECT_EQ(connector->calls.Calls().front(), "init GOOGLE without callbacks");
    EXPECT_EQ(connector->calls.Calls().back(), "startObservingTransactions");
}

}  // namespace
