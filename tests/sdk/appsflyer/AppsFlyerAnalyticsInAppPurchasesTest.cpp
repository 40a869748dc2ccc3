// The attribution purchase adapter: a successful purchase validated through the SDK with what the store
// gave, unless the purchase connector reports purchases itself.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsInAppPurchases.h"
#include "sdk/appsflyer/AppsFlyerListener.h"
#include "sdk/core/settings/AppsFlyerSettings.h"
#include "tests/sdk/appsflyer/AppsFlyerFixture.h"

namespace
{

class AppsFlyerAnalyticsInAppPurchasesTest : public appsflyertest::AppsFlyerFixture
{
protected:
    static std::shared_ptr<tarvel::AppsFlyerSettings> SettingsWithConnector(bool enabled)
    {
        auto settings = std::make_shared<tarvel::AppsFlyerSettings>();
        engine::ReadContext context("test settings", nullptr);
        // The switch is set under its serialized field name, the same way StartSdk fills its
        // settings. Find's result is dereferenced, so the type must be registered by then.
        engine::ValueCodec::ReadFields(*engine::TypeRegistry::Find<tarvel::AppsFlyerSettings>(),
                                       nlohmann::ordered_json{{"_purchaseConnectorEnabledAndroid", enabled}},
                                       settings.get(), context);
        return settings;
    }
    static void Purchase(tarvel::IAnalyticsInAppPurchases& adapter)
    {
        adapter.LogPurchaseSuccess("shop", "tx1", "coins_100", "Coins", "Consumable", "EUR", "1,99 €", "1.99",
                                   "receipt", false, "store-key", "signature", R"({"orderId":"GPA.1"})");
    }
};

TEST_F(AppsFlyerAnalyticsInAppPurchasesTest, APurchaseIsValidatedAndItsAnswerReachesTheListener)
{
    auto* listener =
        engine::GameObject::Create("AppsFlyerListener")->AddComponent<tarvel::AppsFlyerListener>();
    tarvel::AppsFlyerAnalyticsInAppPurchases adapter(listener, SettingsWithConnector(false));
    // Show, init and error must leave no SDK call: the whole record is compared with a single
    // entry below.
    adapter.LogStoreShow();
    adapter.LogPurchaseInit("shop", "coins_100", "Coins", "EUR", "1,99 €", "1.99");
    adapter.LogPurchaseError("shop", "cancelled", "coins_100", "Coins", "EUR", "1,99 €", "1.99");
    Purchase(adapter);
    // The keys never reach the record; the purchase data, price text and currency are passed as given.
    EXPECT_EQ(sdk->calls.Calls(),
              std::vector<std::string>{R"(validateAndSendInAppPurchase *** {"orderId":"GPA.1"} 1,99 € EUR)"});
    EXPECT_TRUE(log.Contains("AppsFlyer: af_purchase (productId: coins_100)"));
    sdk->FireReceiptValidation("valid", true);
    EXPECT_TRUE(log.Contains("AppsFlyer: Receipt validation result: valid"));
}

TEST_F(AppsFlyerAnalyticsInAppPurchasesTest, WithThePurchaseConnectorOnThePurchaseIsOnlyLogged)
{
    // A null listener is enough here, since the purchase is skipped before the SDK is called.
    tarvel::AppsFlyerAnalyticsInAppPurchases adapter(nullptr, SettingsWithConnector(true));
    Purchase(adapter);
    EXPECT_TRUE(sdk->calls.Calls().empty());
    EXPECT_TRUE(
        log.Contains("AppsFlyer: Event af_purchase (productId: coins_100) is skipped due to "
                     "AppsFlyer.PurchaseConnector being enabled"));
    // The skip message has "Event" before the event name, so this text matches only the line of a
    // validated purchase.
    EXPECT_FALSE(log.Contains("AppsFlyer: af_purchase"));
}

}  // namespace
