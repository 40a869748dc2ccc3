// IStoreNative: the app store as the shop calls it: start the connection, read a product's local price,
// and buy a product; start and purchase complete asynchronously.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vendors
{

struct StoreProduct
{
    float price = 0.0f;        // in the store's local currency
    std::string currencyCode;  // ISO code as the store gives it ("eur")
    std::string title;         // the product's name in the store's listing
};

// The local price as the shop shows it: the shortest number that reads back as the same float, with a
// point whatever the device language, a blank and the currency code in upper case ("4.99 EUR").
std::string PriceText(const StoreProduct& product);

enum class StorePurchaseOutcome
{
    Success,
    Failed,
    Cancelled,
};

struct StorePurchaseResult
{
    StorePurchaseOutcome outcome = StorePurchaseOutcome::Failed;
    std::string transactionId;  // on success
    std::string receipt;        // on success; never logged
    std::string error;          // on failure or cancel
};

class IStoreNative
{
public:
    virtual ~IStoreNative() = default;
    virtual void Start(std::function<void(bool started)> done) = 0;
    virtual bool IsStarted() const = 0;
    // None while the store has not started or does not know the product.
    virtual std::optional<StoreProduct> Product(std::string_view productId) const = 0;
    virtual void Purchase(std::string_view productId,
                          std::function<void(const StorePurchaseResult&)> done) = 0;
};

}  // namespace vendors
