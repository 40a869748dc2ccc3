/*
 * Simulates a store in memory and holds the instance shared through Current and Install. Start and
 * Purchase log the call and queue the callback; completion then happens inside the same call or
 * waits for CompleteStart or CompletePurchase. Starts complete all together, purchases one by one,
 * oldest first. Products can be read only after a start has succeeded.
 */
#include "vendors/store/StoreStandIn.h"

#include <mutex>

namespace vendors
{

namespace
{
std::mutex gMutex;
// Callers must hold gMutex, since the reference gives direct access to the shared pointer.
std::shared_ptr<IStoreNative>& Slot()
{
    static std::shared_ptr<IStoreNative> store = std::make_shared<StoreStandIn>();
    return store;
}
}  // namespace

std::shared_ptr<IStoreNative> StoreStandIn::Current()
{
    // The caller gets its own shared pointer, so a store in use survives a later Install.
    std::lock_guard lock(gMutex);
    return Slot();
}

void StoreStandIn::Install(std::shared_ptr<IStoreNative> store)
{
    std::lock_guard lock(gMutex);
    Slot() = store ? std::move(store) : std::make_shared<StoreStandIn>();
}

void StoreStandIn::Start(std::function<void(bool started)> done)
{
    calls_.Record("start");
    starts_.push_back(std::move(done));
    if (completeAtOnce)
        CompleteStart();
}

void StoreStandIn::CompleteStart()
{
    // Set before the callbacks run, so they can already read products; a start that fails also
    // clears an earlier success.
    started_ = startSucceeds;
    auto waiting = std::move(starts_);
    starts_.clear();
    for (auto& done : waiting)
        if (done)
            done(started_);
}

std::optional<StoreProduct> StoreStandIn::Product(std::string_view productId) const
{
    if (!started_)
        return std::nullopt;
    const auto it = products.find(productId);
    if (it == products.end())
        return std::nullopt;
    return it->second;
}

void StoreStandIn::Purchase(std::string_view productId, std::function<void(const StorePurchaseResult&)> done)
{
    calls_.Record("purchase " + std::string(productId));
    // The id is copied because the view may not outlive a purchase that waits.
    purchases_.emplace_back(std::string(productId), std::move(done));
    if (completeAtOnce && !purchasesWait)
        CompletePurchase(outcome);
}

bool StoreStandIn::CompletePurchase(StorePurchaseOutcome result)
{
    if (purchases_.empty())
        return false;
    // The entry leaves the queue before its callback runs, so a callback that buys again doesn't
    // disturb it.
    auto [productId, done] = std::move(purchases_.front());
    purchases_.erase(purchases_.begin());
    if (done)
        done(ResultFor(productId, result));
    return true;
}

std::optional<std::string> StoreStandIn::WaitingPurchase() const
{
    if (purchases_.empty())
        return std::nullopt;
    return purchases_.front().first;
}

StorePurchaseResult StoreStandIn::ResultFor(const std::string& productId, StorePurchaseOutcome result)
{
    StorePurchaseResult r;
    r.outcome = result;
    switch (result)
    {
        case StorePurchaseOutcome::Success:
            // Only successes use up a number: success, cancel, success gives standin-1, no id,
            // standin-2.
            r.transactionId = "standin-" + std::to_string(nextTransaction_++);
            r.receipt = R"({"Store":"StandIn","TransactionID":")" + r.transactionId + R"(","Payload":")" +
                        productId + "\"}";
            break;
        case StorePurchaseOutcome::Failed:
            r.error = "PurchaseFailed";
            break;
        case StorePurchaseOutcome::Cancelled:
            r.error = "UserCancelled";
            break;
    }
    return r;
}

}  // namespace vendors
