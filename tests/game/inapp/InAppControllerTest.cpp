// The shop: a catalogue with bad entries registers the rest, grants that cannot reach their target
// fail honestly, store outcomes and their purchase reports, and the price label.
#include "game/inapp/InAppController.h"

#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/Text.h"
#include "game/ads/AdvertController.h"
#include "game/currency/CurrencySystem.h"
#include "game/currency/CurrencyTypes.h"
#include "game/currency/DiamondManager.h"
#include "game/inapp/BuyInApp.h"
#include "game/inapp/GetPriceText.h"
#include "game/inapp/InApp.h"
#include "game/inapp/InAppData.h"
#include "game/inapp/InappTypes.h"
#include "sdk/analytics/core/IAnalytics.h"
#include "sdk/analytics/purchases/AbstractAnalyticsInAppPurchases.h"
#include "sdk/analytics/purchases/AnalyticsInAppPurchasesService.h"
#include "sdk/analytics/purchases/PurchaseEvents.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/JsonUtility.h"
#include "tests/game/support/WalletFixture.h"
#include "tests/support/TestPaths.h"
#include "vendors/store/StoreStandIn.h"

namespace metatest
{
namespace
{

using game::InAppController;

// Keeps each event as text, the name followed by a space and its JSON properties if there are any,
// so tests can compare whole reports and their order.
class RecordingVendor : public tarvel::IAnalytics
{
public:
    std::vector<std::string> sent;
    std::string ServiceName() const override { return "Vendor"; }
    void SendEvent(std::string_view name, const tarvel::JsonObject* properties, bool) override
    {
        sent.push_back(std::string(name) +
                       (properties ? " " + tarvel::JsonUtility::Serialize(*properties) : ""));
    }
};

// Overrides nothing, so the recorded reports come from the base class and the service. It inherits
// the constructors in order to be built around a vendor.
class Adapter : public tarvel::AbstractAnalyticsInAppPurchases
{
public:
    using AbstractAnalyticsInAppPurchases::AbstractAnalyticsInAppPurchases;
};

// Builds one catalogue asset with the same text as name and product ID. The strings go in
// unescaped, so they must not contain quotes or backslashes. The price is written with six
// decimals, 0.99 as 0.990000.
std::string Entry(const char* id, const char* controller, int amount, float price)
{
    return std::string(R"({"type": "game::InAppData", "fields": {"Name": ")") + id + R"(", "ProductId": ")" +
           id + R"(", "Amount": )" + std::to_string(amount) + R"(, "PriceUSD": )" + std::to_string(price) +
           R"(, "Controller": ")" + controller + R"("}})";
}

class InAppControllerTest : public WalletFixture
{
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        engine::RegisterSceneTypes();
        game::RegisterCurrencyTypes();
        game::RegisterInappTypes();
        InAppController::ResetRegistry();
        tarvel::PurchaseEvents::Reset();
        previousRoot = engine::AssetStore::ContentRoot();
        const auto dir = testsupport::MakeTempDir("inapps");
        // The letter prefixes fix the name order of the entries. c_special comes before f_same_id
        // and a_diamonds before e_same_class, and in both pairs the tests expect the earlier one
        // to be kept.
        const std::pair<const char*, std::string> files[] = {
            {"a_diamonds", Entry("diamonds_small", "DiamondsInAppLarge2", 100, 0.99f)},
            {"b_gas", Entry("gas_small", "GasInAppController", 3, 1.99f)},
            {"c_special", Entry("special", "SpecialPack", 500, 4.99f)},
            {"d_unknown_class", Entry("mystery", "TeleportPack", 1, 1.0f)},
            {"e_same_class", Entry("diamonds_again", "DiamondsInAppLarge2", 5, 0.5f)},
            {"f_same_id", Entry("special", "NoAdsController", 0, 2.99f)},
            {"g_noads", Entry("noads", "NoAdsController", 0, 2.99f)},
        };
        for (const auto& [name, text] : files)
            ASSERT_TRUE(
                engine::JsonFile::WriteText(dir / "resources/InApps" / (std::string(name) + ".json"), text));
        // The gas pack pays into this currency, so its grant depends on the file being found under
        // the content root.
        ASSERT_TRUE(engine::JsonFile::WriteText(
            dir / "resources/Currencies/Gas.json",
            R"({"type": "game::CurrencyData", "fields": {"id": "gas", "initialValue": 5}})"));
        engine::AssetStore::SetContentRoot(dir);
        // Clears currency state left from an earlier content root, now that the root points to the
        // new Gas.json.
        game::CurrencySystem::ResetState();
        store = std::make_shared<vendors::StoreStandIn>();
        vendors::StoreStandIn::Install(store);
        shop = Make("Shop")->AddComponent<InAppController>();
        InAppController::ConfigureInApps();
    }
    void TearDown() override
    {
        // The member is filled by RecordPurchases alone; a test that never called it has no
        // binding to remove.
        if (analytics)
            tarvel::Tarvel::ServiceLocator().UnBind<tarvel::IAnalyticsInAppPurchasesService>();
        tarvel::PurchaseEvents::Reset();
        vendors::StoreStandIn::Install(nullptr);
        InAppController::ResetRegistry();
        engine::AssetStore::SetContentRoot(previousRoot);
        WalletFixture::TearDown();
    }
    // Call this before the purchase to be checked. The service passes its reports through the
    // adapter to the returned vendor, whose sent list then holds them in order.
    std::shared_ptr<RecordingVendor> RecordPurchases()
    {
        auto vendor = std::make_shared<RecordingVendor>();
        analytics = std::make_shared<tarvel::AnalyticsInAppPurchasesService>();
        analytics->AddAnalyticsInAppPurchases(std::make_shared<Adapter>(vendor));
        tarvel::Tarvel::ServiceLocator().Bind<tarvel::IAnalyticsInAppPurchasesService>().FromInstance(
            analytics);
        return vendor;
    }
    // The callback writes to a local variable by reference, so it has to run before BuyProduct
    // returns. Use this helper only while the store completes purchases at once; tests that hold a
    // purchase back keep their own result variable.
    int Buy(const char* productId)  // 1 granted, 0 refused, -1 no answer
    {
        int result = -1;
        shop->BuyProduct(InAppController::GetDataFromID(productId), [&](bool ok) { result = ok ? 1 : 0; });
        return result;
    }

    // Starts capturing when the fixture is constructed, so messages from the catalogue setup in
    // SetUp are included.
    engine::LogCapture log;
    std::filesystem::path previousRoot;
    std::shared_ptr<vendors::StoreStandIn> store;
    std::shared_ptr<tarvel::AnalyticsInAppPurchasesService> analytics;
    InAppController* shop = nullptr;
};

// Three of the seven entries are refused: one for an unknown class, one for a class already taken
// and one for a product ID already taken. f_same_id also names NoAdsController, but being refused
// it does not claim that class, so g_noads can still register it.
TEST_F(InAppControllerTest, BadCatalogueEntriesAreSkippedAndLoggedTheRestRegisterOnce)
{
    for (const char* id : {"diamonds_small", "gas_small", "special", "noads"})
        EXPECT_TRUE(InAppController::GetDataFromID(id)) << id;
    EXPECT_FALSE(InAppController::GetDataFromID("mystery"));
    EXPECT_FALSE(InAppController::GetDataFromID("diamonds_again"));
    EXPECT_EQ(InAppController::GetDataFromID("special")->Controller, "SpecialPack");  // the first one kept
    EXPECT_TRUE(log.Contains("no pack class \"TeleportPack\" for d_unknown_class"));
    EXPECT_TRUE(log.Contains("pack class DiamondsInAppLarge2 of e_same_class is already registered"));
    EXPECT_TRUE(log.Contains("product id \"special\" of f_same_id is already registered"));

    // The scene reloads after each location: the registry stays as it is.
    log.Clear();
    InAppController::ConfigureInApps();
    EXPECT_FALSE(log.Contains("TeleportPack"));
    EXPECT_TRUE(InAppController::GetDataFromID("noads"));

    // Covers both ways to be unregistered: "mystery" yields no data at all, while the stray entry
    // is valid data that the registry does not hold. Each must be answered with false, since -1
    // would mean the buyer never got an answer.
    game::InAppData stray;
    stray.ProductId = "stray";
    EXPECT_EQ(Buy("mystery"), 0);
    int result = -1;
    shop->BuyProduct(std::make_shared<game::InAppData>(stray), [&](bool ok) { result = ok; });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(store->Calls().Calls().empty());  // never reached the store
}

// Each case leaves out something its pack needs. The store completes the purchase, yet the buyer
// must be told false, the pack must stay inactive and the second report must be an error instead
// of a success.
TEST_F(InAppControllerTest, GrantsWithoutTheirTargetReportFailure)
{
    struct Case
    {
        const char* productId;
        // Which targets exist in the case: the diamond wallet, the ad policy and the gas currency
        // file.
        bool diamonds, ads, gas;
    };
    const Case cases[] = {
        {"diamonds_small", false, true, true},
        {"gas_small", true, true, false},
        {"noads", true, false, true},
        {"special", false, true, true},  // the ad policy is there, but nothing is granted
    };
    for (const Case& c : cases)
    {
        // Each case needs a fresh scene, registry and store, because managers and the packs'
        // Active flags would otherwise carry over from the case before.
        SetUp();
        auto vendor = RecordPurchases();
        if (c.diamonds)
            Make("Diamonds")->AddComponent<game::DiamondManager>();
        game::AdvertController* ads = c.ads ? Make("Ads")->AddComponent<game::AdvertController>() : nullptr;
        // The catalogue is already registered by now, so moving the root takes away the gas
        // currency but not the pack.
        if (!c.gas)
            engine::AssetStore::SetContentRoot(previousRoot / "missing");
        int activated = 0;
        game::InApp* pack = InAppController::Pack(InAppController::GetDataFromID(c.productId)->Controller);
        pack->OnActivate.Add([&] { ++activated; });
        EXPECT_EQ(Buy(c.productId), 0) << c.productId;
        EXPECT_FALSE(pack->Active) << c.productId;
        EXPECT_EQ(activated, 0) << c.productId;
        EXPECT_FALSE(log.Contains("Bought")) << c.productId;
        if (ads)
        {
            // This matters most for "special", which grants diamonds and removes ads: without a
            // diamond wallet it must not do half of its work and switch the ads off.
            EXPECT_FALSE(ads->NoAds()) << c.productId;
        }
        ASSERT_EQ(vendor->sent.size(), 2u) << c.productId;
        // rfind with position 0 matches at the very start alone, so a result of 0 means the report
        // begins with this event name.
        EXPECT_EQ(vendor->sent[1].rfind("iap_buy_error", 0), 0u) << vendor->sent[1];
        TearDown();
    }
}

// An active pack does not block a repeat purchase: two times 500 adds 1000 diamonds. Three
// purchases send two reports each, one at the start and one for the outcome, which makes six.
TEST_F(InAppControllerTest, EveryPurchaseGrantsAgainAndIsReportedWithoutItsReceipt)
{
    auto vendor = RecordPurchases();
    auto* diamonds = Make("Diamonds")->AddComponent<game::DiamondManager>();
    auto* ads = Make("Ads")->AddComponent<game::AdvertController>();
    const int start = diamonds->Diamonds();
    EXPECT_EQ(Buy("special"), 1);
    EXPECT_EQ(Buy("special"), 1);
    EXPECT_TRUE(ads->NoAds());
    EXPECT_EQ(diamonds->Diamonds(), start + 1000);
    EXPECT_TRUE(InAppController::Pack("SpecialPack")->Active);
    EXPECT_TRUE(log.Contains("BoughtSpecialPack"));
    EXPECT_EQ(Buy("diamonds_small"), 1);
    EXPECT_TRUE(log.Contains("BoughtDiamondsInAppLarge2"));
    ASSERT_EQ(vendor->sent.size(), 6u);
    EXPECT_EQ(
        vendor->sent[0],
        R"(iap_buy {"placement":"shop","sku":"special","product":"special","cur":"USD","amt_cur":"4.99","amt_usd":"4.99"})");
    // The transaction ID appears in the success report and not in the opening one, which is sent
    // before the store has answered.
    EXPECT_EQ(
        vendor->sent[1],
        R"(iap_buy_ok {"placement":"shop","tr_id":"standin-1","sku":"special","product":"special","cur":"USD","amt_cur":"4.99","amt_usd":"4.99"})");
    EXPECT_FALSE(log.Contains("Payload"));  // the receipt is never logged
}

// With completeAtOnce off, the purchase stays open until CompletePurchase supplies the outcome, so
// the test can see -1 while waiting and 0 afterwards. The two purchases send four reports; those
// at index 1 and 3 are the errors, and their error_text tells a failure from a cancellation.
TEST_F(InAppControllerTest, AFailedOrCancelledPurchaseGrantsNothing)
{
    auto vendor = RecordPurchases();
    auto* diamonds = Make("Diamonds")->AddComponent<game::DiamondManager>();
    const int start = diamonds->Diamonds();
    store->completeAtOnce = false;
    for (auto outcome : {vendors::StorePurchaseOutcome::Failed, vendors::StorePurchaseOutcome::Cancelled})
    {
        int result = -1;
        shop->BuyProduct(InAppController::GetDataFromID("diamonds_small"), [&](bool ok) { result = ok; });
        EXPECT_EQ(result, -1);  // waiting for the store
        ASSERT_TRUE(store->CompletePurchase(outcome));
        EXPECT_EQ(result, 0);
    }
    EXPECT_EQ(diamonds->Diamonds(), start);
    ASSERT_EQ(vendor->sent.size(), 4u);
    EXPECT_NE(vendor->sent[1].find(R"("error_text":"PurchaseFailed")"), std::string::npos);
    EXPECT_NE(vendor->sent[3].find(R"("error_text":"UserCancelled")"), std::string::npos);
}

TEST_F(InAppControllerTest, ThePriceLabelShowsTheStorePriceOrTheUsdFallback)
{
    auto special = InAppController::GetDataFromID("special");
    EXPECT_EQ(game::GetPriceText::PriceText(*special), "4.99 USD");  // the store has not started
    // The store price replaces the catalogue price once the store has started, and its currency
    // code is shown in capitals. "noads" is not in the store's list, so it keeps the fallback of
    // 2.99 USD.
    store->products["special"] = {3.49f, "eur"};
    store->Start(nullptr);
    EXPECT_EQ(game::GetPriceText::PriceText(*special), "3.49 EUR");
    EXPECT_EQ(game::GetPriceText::PriceText(*InAppController::GetDataFromID("noads")), "2.99 USD");

    // A label refreshes late in the frame the store reports its start.
    vendors::StoreStandIn::Install(std::make_shared<vendors::StoreStandIn>());
    // The store installed just above has not started, so the label has to begin with the fallback
    // price; otherwise the later change to 3.49 EUR would prove nothing.
    engine::Text* text = MakeLabel("Price");
    auto* label = text->GetGameObject().AddComponent<game::GetPriceText>();
    label->inApp = special;
    // inApp was set after the component was created, so the label is switched off and on to make
    // it read the price again with its data in place.
    text->GetGameObject().SetActive(false);
    text->GetGameObject().SetActive(true);
    EXPECT_EQ(text->GetText(), "4.99 USD");
    vendors::StoreStandIn::Install(store);
    // The reinstalled store started earlier in the test, so the event is raised by hand. The label
    // does not change inside the call, which is why a frame has to run before the check.
    InAppController::OnStoreStarted().Invoke();
    Frames(1);
    EXPECT_EQ(text->GetText(), "3.49 EUR");
}

}  // namespace
}  // namespace metatest
