#include "sdk/appsflyer/AppsFlyerPurchaseConnectorModule.h"

#include "engine/core/GameObject.h"
#include "sdk/appsflyer/PurchaseConnectorListener.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/appsflyer/AppsFlyerNative.h"

namespace tarvel
{

namespace
{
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
    if (engine::Component* component = AppsFlyerListener ? AppsFlyerListener->CallbackComponent() : nullptr)
        listener = component->GetGameObject().AddComponent<PurchaseConnectorListener>();
    else
        Tarvel::Logger().LogError(
            "AppsFlyer.PurchaseConnector: the AppsFlyer listener must exist with a valid engine component; "
            "the connector's answers are not received.");
    const auto connector = vendors::AppsFlyerNative::PurchaseConnector();
    connector->init(listener, vendors::PurchaseConnectorStore::GOOGLE);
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
