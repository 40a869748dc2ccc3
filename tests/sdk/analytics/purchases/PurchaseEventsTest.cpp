// The purchase reports: the facade's price text and argument order, the category service's fan-out
// and the purchase mask of the base adapter.
#include <gtest/gtest.h>

#include "sdk/analytics/purchases/AbstractAnalyticsInAppPurchases.h"
#include "sdk/analytics/purchases/AnalyticsInAppPurchasesService.h"
#include "sdk/analytics/purchases/PurchaseEvents.h"
#include "sdk/analytics/purchases/PurchasesAnalyticsConstants.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "tests/sdk/analytics/support/AnalyticsFixture.h"

namespace analyticstest
{
namespace
{

// Takes purchase reports from the static PurchaseEvents facade through the category service and
// the base adapter to a recorder, and compares the resulting event lines. The facade turns prices
// into text and puts the arguments in the adapter's order, the service passes each report to its
// adapters, and the adapter names the event and applies its mask. The facade finds the service
// through the locator, so tests that go through it call Bind first. Other tests call the service
// or an adapter directly and need no binding.
class Adapter : public tarvel::AbstractAnalyticsInAppPurchases
{
public:
    using AbstractAnalyticsInAppPurchases::AbstractAnalyticsInAppPurchases;
};

// A vendor that renames the three purchase events, as vendors do.
class RenamedConstants : public tarvel::PurchasesAnalyticsConstants
{
public:
    std::string PurchaseInitEventName() const override { return "purchase_click"; }
    std::string PurchaseSucceedEventName() const override { return "purchase_success"; }
    std::string PurchaseErrorEventName() const override { return "purchase_failed"; }
};

class PurchaseEventsTest : public AnalyticsFixture
{
protected:
    void SetUp() override
    {
        AnalyticsFixture::SetUp();
        // The facade is static and could still hold the service of an earlier test, so it is reset
        // here and again in TearDown.
        tarvel::PurchaseEvents::Reset();
        service = std::make_shared<tarvel::AnalyticsInAppPurchasesService>();
        vendor = std::make_shared<RecordingService>();
        adapter = std::make_shared<Adapter>(vendor);
        service->AddAnalyticsInAppPurchases(adapter);
    }
    void TearDown() override
    {
        tarvel::PurchaseEvents::Reset();
        AnalyticsFixture::TearDown();
    }
    // Kept out of SetUp so that a test can also send reports while no service is bound.
    void Bind()
    {
        tarvel::Tarvel::ServiceLocator().Bind<tarvel::IAnalyticsInAppPurchasesService>().FromInstance(
            service);
    }

    std::shared_ptr<tarvel::AnalyticsInAppPurchasesService> service;
    std::shared_ptr<RecordingService> vendor;
    std::shared_ptr<Adapter> adapter;
};

TEST_F(PurchaseEventsTest, ReportsCarryInvariantPricesInTheAdapterOrder)
{
    Bind();
    tarvel::PurchaseEvents::LogStoreShow();
    tarvel::PurchaseEvents::LogOfferShow("pack", "Starter", "Coins");
    tarvel::PurchaseEvents::LogPurchaseInit("shop", "coins_small", "Coins", "EUR", 1.0f, 2.5f);
    // Receipt and sandbox come before the prices here, after them in the adapter contract.
    tarvel::PurchaseEvents::LogPurchaseSuccess("shop", "T-1", "coins_small", "Coins", "Consumable", "EUR",
                                               R"({"Store":"x","Payload":"y"})", true, 4.99f, 0.125f);
    // The float nearest to 1.005 is slightly smaller, about 1.004999995, so two decimals give
    // "1.00" and not "1.01".
    tarvel::PurchaseEvents::LogPurchaseError("shop", "Cancelled", "coins_small", "Coins", "EUR", 1.005f, 0.f);
    // 0.125 is exact in binary and lies halfway between two results; it comes out as the even
    // "0.12". The success event carries neither the product category nor the receipt nor the
    // sandbox flag, although the facade was given all three.
    EXPECT_EQ(
        vendor->sent,
        (std::vector<std::string>{
            "iap_open_store",
            R"(iap_offer {"type_offer":"pack","offer_name":"Starter","product":"Coins"})",
            R"(iap_buy {"placement":"shop","sku":"coins_small","product":"Coins","cur":"EUR","amt_cur":"1.00","amt_usd":"2.50"})",
            R"(iap_buy_ok {"placement":"shop","tr_id":"T-1","sku":"coins_small","product":"Coins","cur":"EUR","amt_cur":"4.99","amt_usd":"0.12"})",
            R"(iap_buy_error {"placement":"shop","error_text":"Cancelled","sku":"coins_small","product":"Coins","cur":"EUR","amt_cur":"1.00","amt_usd":"0.00"})",
        }));
}

TEST_F(PurchaseEventsTest, ReceiptsNeverReachTheBaseReportAndNothingIsDeduplicated)
{
    Bind();
    // Sends the same transaction id twice. Both reports must arrive, so whoever needs each
    // purchase counted once has to see to that before calling.
    for (int i = 0; i < 2; ++i)
        tarvel::PurchaseEvents::LogPurchaseSuccess("shop", "T-2", "gems", "Gems", "Consumable", "USD",
                                                   "secret-receipt", false, 1.f, 1.f, "key", "signature",
                                                   "purchase-json");
    ASSERT_EQ(vendor->sent.size(), 2u);
    EXPECT_EQ(vendor->sent[0], vendor->sent[1]);
    // The last entry includes a closing quote, so it looks for a JSON string that ends in "key".
    for (const char* secret : {"secret-receipt", "signature", "purchase-json", "key\""})
        EXPECT_EQ(vendor->sent[0].find(secret), std::string::npos) << secret;
}

TEST_F(PurchaseEventsTest, WithoutAServiceReportsAreDroppedUntilOneIsBound)
{
    tarvel::PurchaseEvents::LogStoreShow();
    EXPECT_TRUE(vendor->sent.empty());
    Bind();  // looked up again on the next report
    tarvel::PurchaseEvents::LogStoreShow();
    // One entry, not two: the report made before Bind was dropped and not kept for later.
    EXPECT_EQ(vendor->sent, (std::vector<std::string>{"iap_open_store"}));
}

TEST_F(PurchaseEventsTest, TheServiceFansOutInOrderAndIgnoresDuplicatesAndItself)
{
    auto second = std::make_shared<RecordingService>("Second");
    service->AddAnalyticsInAppPurchases(std::make_shared<Adapter>(second));
    service->AddAnalyticsInAppPurchases(adapter);
    service->AddAnalyticsInAppPurchases(service);
    // Four adds, counting the one in SetUp, leave two adapters: the repeated one and the service
    // itself were turned away.
    EXPECT_EQ(service->Adapters().size(), 2u);
    service->LogStoreShow();  // would recurse if it held itself
    EXPECT_EQ(vendor->sent.size(), 1u);
    EXPECT_EQ(second->sent.size(), 1u);
}

TEST_F(PurchaseEventsTest, TheMaskBlocksOnlyThePurchaseEventsItLacks)
{
    using Mask = tarvel::PurchaseEventsMask;
    struct Case
    {
        int mask;
        std::vector<std::string> sent;  // of store, offer, start, success and error in turn
    };
    // Store and offer reports pass under every mask, even 0. The other three each need their own
    // bit; 7 lets all of them through.
    const Case cases[] = {
        {7, {"open", "offer", "purchase_click", "purchase_success", "purchase_failed"}},
        {0, {"open", "offer"}},
        {static_cast<int>(Mask::PurchaseSuccess), {"open", "offer", "purchase_success"}},
        {static_cast<int>(Mask::PurchaseClick | Mask::PurchaseFailed),
         {"open", "offer", "purchase_click", "purchase_failed"}},
    };
    // Gives the store and offer events short names too, so that the expected lists hold plain
    // words without the defaults.
    class Named : public RenamedConstants
    {
    public:
        std::string StoreShowEventName() const override { return "open"; }
        std::string OfferShowEventName() const override { return "offer"; }
    };
    for (const Case& c : cases)
    {
        auto recorder = std::make_shared<RecordingService>();
        Adapter masked(recorder, std::make_shared<Named>());
        masked.SetFilter(static_cast<Mask>(c.mask));
        masked.LogStoreShow();
        masked.LogOfferShow("a", "b", "c");
        // Called on the adapter itself, which takes prices as finished text; the facade is the one
        // that takes numbers.
        masked.LogPurchaseInit("p", "id", "n", "USD", "1.00", "1.00");
        masked.LogPurchaseSuccess("p", "t", "id", "n", "c", "USD", "1.00", "1.00", "", false, "", "", "");
        masked.LogPurchaseError("p", "e", "id", "n", "USD", "1.00", "1.00");
        std::vector<std::string> names;
        // Keeps the event name and cuts off the properties. For a line without properties, such as
        // "open", find returns npos, and substr then keeps the whole line.
        for (const auto& line : recorder->sent)
            names.push_back(line.substr(0, line.find(' ')));
        EXPECT_EQ(names, c.sent) << "mask " << c.mask;
    }
}

}  // namespace
}  // namespace analyticstest
