// The store stand-in: purchases that wait for an answer (the desktop dialog) while the start does not, are
// answered oldest first, and the local price text the shop and the dialog show.
#include "vendors/store/StoreStandIn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vendors::StorePurchaseOutcome;
using vendors::StorePurchaseResult;

TEST(StoreStandInTest, WaitingPurchasesAreAnsweredOldestFirstWhileTheStartIsNot)
{
    vendors::StoreStandIn store;
    // Only purchases are held back by this flag: Start below still answers before it returns,
    // which is why started can be checked at once.
    store.purchasesWait = true;
    store.products["gems"] = {4.99f, "eur", "Gems"};
    bool started = false;
    store.Start([&](bool ok) { started = ok; });
    EXPECT_TRUE(started);
    EXPECT_FALSE(store.WaitingPurchase());

    std::vector<std::string> answers;
    // The callback runs later, inside CompletePurchase, so it keeps its own copy of id; answers is
    // shared by reference to collect both results in order.
    auto record = [&](const std::string& id)
    {
        return [&answers, id](const StorePurchaseResult& r)
        {
            answers.push_back(
                id + (r.outcome == StorePurchaseOutcome::Success ? " ok " + r.transactionId : " " + r.error) +
                (r.receipt.empty() ? "" : " with receipt"));
        };
    };
    store.Purchase("gems", record("gems"));
    // "noads" is not among the products, yet it waits and can succeed like a listed one.
    store.Purchase("noads", record("noads"));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(store.WaitingPurchase(), "gems");

    EXPECT_TRUE(store.CompletePurchase(StorePurchaseOutcome::Cancelled));
    EXPECT_EQ(store.WaitingPurchase(), "noads");
    EXPECT_TRUE(store.CompletePurchase(StorePurchaseOutcome::Success));
    EXPECT_FALSE(store.WaitingPurchase());
    // With nothing waiting, the call returns false and must add no third answer to the list
    // compared below.
    EXPECT_FALSE(store.CompletePurchase(StorePurchaseOutcome::Success));
    EXPECT_EQ(answers, (std::vector<std::string>{"gems UserCancelled", "noads ok standin-1 with receipt"}));
}

TEST(StoreStandInTest, ThePriceTextIsTheShortestNumberAndTheUpperCaseCode)
{
    struct Case
    {
        float price;
        const char* code;
        const char* text;
    };
    // 4.99f is really about 4.98999977, so the text must be the shortest that still identifies the
    // float, and 1000.0f must lose its decimals.
    for (const Case& c : {Case{4.99f, "eur", "4.99 EUR"}, Case{2.5f, "USD", "2.5 USD"},
                          Case{1000.0f, "jpy", "1000 JPY"}, Case{0.1f, "gbp", "0.1 GBP"}})
        EXPECT_EQ(vendors::PriceText({c.price, c.code, {}}), c.text) << c.text;
}

}  // namespace
