// StoreStandIn: a store with scripted products and outcomes: records every call, and completes starts
// and purchases at once (the desktop game) or when a test says so.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vendors/CallLog.h"
#include "vendors/store/IStoreNative.h"

namespace vendors
{

class StoreStandIn : public IStoreNative
{
public:
    void Start(std::function<void(bool started)> done) override;
    bool IsStarted() const override { return started_; }
    std::optional<StoreProduct> Product(std::string_view productId) const override;
    void Purchase(std::string_view productId, std::function<void(const StorePurchaseResult&)> done) override;

    std::map<std::string, StoreProduct, std::less<>> products;  // what the store knows once started
    bool startSucceeds = true;
    bool completeAtOnce = true;  // false: completions wait for CompleteStart / CompletePurchase
    bool purchasesWait = false;  // purchases alone wait for CompletePurchase (a dialog answers them)
    StorePurchaseOutcome outcome = StorePurchaseOutcome::Success;  // of purchases completed at once

    void CompleteStart();
    // Completes the oldest waiting purchase; false when none waits.
    bool CompletePurchase(StorePurchaseOutcome result);
    // The product id of the oldest purchase waiting for its completion; none when none waits.
    std::optional<std::string> WaitingPurchase() const;

    // "start", "purchase <id>".
    CallLog& Calls() { return calls_; }

    // The store the game uses; a fresh stand-in by default.
    static std::shared_ptr<IStoreNative> Current();
    static void Install(std::shared_ptr<IStoreNative> store);  // null restores a fresh stand-in

private:
    StorePurchaseResult ResultFor(const std::string& productId, StorePurchaseOutcome result);

    CallLog calls_;
    bool started_ = false;
    std::vector<std::function<void(bool)>> starts_;
    std::vector<std::pair<std::string, std::function<void(const StorePurchaseResult&)>>> purchases_;
    int nextTransaction_ = 1;
};

}  // namespace vendors
