/*
 * Stands in for the purchase connector by turning each call into a line in the call log and an
 * entry in the event journal. The callback object given to init is the only state kept from these
 * calls, guarded by a mutex. The Fire methods read it back and call it directly, so init has to
 * come first for them to have an effect.
 */
#include "vendors/appsflyer/AppsFlyerPurchaseConnectorStandIn.h"

#include "vendors/EventJournal.h"

namespace vendors
{

namespace
{
constexpr std::string_view kVendor = "AppsFlyerPurchaseConnector";

const char* Bool(bool value)
{
    return value ? "true" : "false";
}
}  // namespace

void AppsFlyerPurchaseConnectorStandIn::init(IAppsFlyerPurchaseRevenueCallbacks* callbacks,
                                             PurchaseConnectorStore)
{
    {
        std::lock_guard lock(mutex_);
        callbacks_ = callbacks;
    }
    // The store is written as fixed text because the enum has a single value.
    calls.Record(std::string("init GOOGLE") + (callbacks ? " with callbacks" : " without callbacks"));
    EventJournal::Append(kVendor, "init", {{"store", "GOOGLE"}});
}

void AppsFlyerPurchaseConnectorStandIn::setIsSandbox(bool isSandbox)
{
    calls.Record(std::string("setIsSandbox ") + Bool(isSandbox));
    EventJournal::Append(kVendor, "setIsSandbox", {{"sandbox", isSandbox}});
}

void AppsFlyerPurchaseConnectorStandIn::setAutoLogPurchaseRevenue(
    const std::vector<AutoLogPurchaseRevenueOption>& options)
{
    std::string text = "setAutoLogPurchaseRevenue";
    // Created as an array explicitly, so an empty option list is journalled as [] and not as null.
    nlohmann::ordered_json codes = nlohmann::ordered_json::array();
    for (const AutoLogPurchaseRevenueOption option : options)
    {
        // Options 1 and 2 give "setAutoLogPurchaseRevenue 1 2" in the call log and [1, 2] in the
        // journal.
        text += " " + std::to_string(static_cast<int>(option));
        codes.push_back(static_cast<int>(option));
    }
    calls.Record(text);
    EventJournal::Append(kVendor, "setAutoLogPurchaseRevenue", {{"options", codes}});
}

void AppsFlyerPurchaseConnectorStandIn::setPurchaseRevenueValidationListeners(bool enabled)
{
    calls.Record(std::string("setPurchaseRevenueValidationListeners ") + Bool(enabled));
    EventJournal::Append(kVendor, "setPurchaseRevenueValidationListeners", {{"enabled", enabled}});
}

void AppsFlyerPurchaseConnectorStandIn::build()
{
    calls.Record("build");
    EventJournal::Append(kVendor, "build");
}

void AppsFlyerPurchaseConnectorStandIn::startObservingTransactions()
{
    calls.Record("startObservingTransactions");
    EventJournal::Append(kVendor, "startObservingTransactions");
}

IAppsFlyerPurchaseRevenueCallbacks* AppsFlyerPurchaseConnectorStandIn::Callbacks() const
{
    // The lock covers only the copy of the pointer. The object is not owned here, so it must
    // outlive any Fire call that may use it.
    std::lock_guard lock(mutex_);
    return callbacks_;
}

void AppsFlyerPurchaseConnectorStandIn::FireValidationInfo(const std::string& validationInfo)
{
    // The mutex is already released when the callback runs, so the callback may call init again
    // without deadlocking.
    if (IAppsFlyerPurchaseRevenueCallbacks* callbacks = Callbacks())
        callbacks->didReceivePurchaseRevenueValidationInfo(validationInfo);
}

void AppsFlyerPurchaseConnectorStandIn::FireError(const std::string& error)
{
    if (IAppsFlyerPurchaseRevenueCallbacks* callbacks = Callbacks())
        callbacks->didReceivePurchaseRevenueError(error);
}

}  // namespace vendors
