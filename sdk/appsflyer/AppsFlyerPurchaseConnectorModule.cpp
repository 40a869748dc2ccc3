/*
 * Sets up the vendor's purchase connector and routes its revenue answers to a component on the
 * attribution listener's object. Init finds or adds that component, points the process-long
 * forwarder at it, then configures and builds the connector. Start configures nothing itself and
 * only begins the observing, so Init has to come first. An answer travels from the connector
 * through the forwarder to the component, and from there to the events hub.
 */
#include "sdk/appsflyer/AppsFlyerPurchaseConnectorModule.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/appsflyer/PurchaseConnectorListener.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/appsflyer/AppsFlyerNative.h"

namespace tarvel
{

namespace
{

// The connector keeps its callback object for the whole process, longer than any scene object lives: it
// is handed this forwarder, which reaches the listener component only while that still exists.
class ListenerForwarder final : public vendors::IAppsFlyerPurchaseRevenueCallbacks
{
public:
    // Set again by each Init; while it is null, answers are dropped without a log line.
    engine::Ref<PurchaseConnectorListener> listener;

    void didReceivePurchaseRevenueValidationInfo(const std::string& validationInfo) override
    {
        if (PurchaseConnectorListener* target = listener.Get())
            target->didReceivePurchaseRevenueValidationInfo(validationInfo);
    }
    void didReceivePurchaseRevenueError(const std::string& error) override
    {
        if (PurchaseConnectorListener* target = listener.Get())
            target->didReceivePurchaseRevenueError(error);
    }
};

ListenerForwarder& Forwarder()
{
    // Built on first use and kept until the process exits, so the address given to the connector
    // stays valid.
    static ListenerForwarder forwarder;
    return forwarder;
}

#ifdef NDEBUG
constexpr bool kIsDebugBuild = false;
#else
constexpr bool kIsDebugBuild = true;
#endif
}  // namespace

void AppsFlyerPurchaseConnectorModule::Init()
{
    Tarvel::Logger().LogInfo("AppsFlyer.PurchaseConnector Init.");
    PurchaseConnectorListener* listener = nullptr;
    // A missing listener and a listener without a component both give null here, so both end in
    // the error branch.
    if (engine::Component* component = AppsFlyerListener ? AppsFlyerListener->CallbackComponent() : nullptr)
    {
        engine::GameObject& object = component->GetGameObject();
        listener = object.GetComponent<PurchaseConnectorListener>();  // a second start reuses it
        if (!listener)
            listener = object.AddComponent<PurchaseConnectorListener>();
    }
    else
        Tarvel::Logger().LogError(
            "AppsFlyer.PurchaseConnector: the AppsFlyer listener must exist with a valid engine component; "
            "the connector's answers are not received.");
    const auto connector = vendors::AppsFlyerNative::PurchaseConnector();
    // Set before init, so an answer that comes as soon as the connector has its callbacks already
    // finds the target.
    Forwarder().listener = listener;
    // Without a component the connector gets no callbacks, but the rest of the setup still runs.
    connector->init(listener ? &Forwarder() : nullptr, vendors::PurchaseConnectorStore::GOOGLE);
    connector->setIsSandbox(kIsDebugBuild);
    connector->setAutoLogPurchaseRevenue({vendors::AutoLogPurchaseRevenueOption::AutoRenewableSubscriptions,
                                          vendors::AutoLogPurchaseRevenueOption::InAppPurchases});
    connector->setPurchaseRevenueValidationListeners(true);
    connector->build();
}

void AppsFlyerPurchaseConnectorModule::Start()
{
    Tarvel::Logger().LogInfo("AppsFlyer.PurchaseConnector Start.");
    vendors::AppsFlyerNative::PurchaseConnector()->startObservingTransactions();
}

}  // namespace tarvel
