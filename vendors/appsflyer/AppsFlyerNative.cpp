#include "vendors/appsflyer/AppsFlyerNative.h"

#include <mutex>

#include "vendors/appsflyer/AppsFlyerPurchaseConnectorStandIn.h"
#include "vendors/appsflyer/AppsFlyerSdkStandIn.h"

namespace vendors
{

namespace
{
struct Installed
{
    std::mutex mutex;
    std::shared_ptr<IAppsFlyerSdk> sdk = std::make_shared<AppsFlyerSdkStandIn>();
    std::shared_ptr<IAppsFlyerPurchaseConnector> connector =
        std::make_shared<AppsFlyerPurchaseConnectorStandIn>();
};
Installed& Get()
{
    static Installed installed;
    return installed;
}
}  // namespace

std::shared_ptr<IAppsFlyerSdk> AppsFlyerNative::Sdk()
{
    Installed& installed = Get();
    std::lock_guard lock(installed.mutex);
    return installed.sdk;
}

void AppsFlyerNative::Install(std::shared_ptr<IAppsFlyerSdk> sdk)
{
    Installed& installed = Get();
    std::lock_guard lock(installed.mutex);
    installed.sdk = sdk ? std::move(sdk) : std::make_shared<AppsFlyerSdkStandIn>();
}

std::shared_ptr<IAppsFlyerPurchaseConnector> AppsFlyerNative::PurchaseConnector()
{
    Installed& installed = Get();
    std::lock_guard lock(installed.mutex);
    return installed.connector;
}

void AppsFlyerNative::InstallPurchaseConnector(std::shared_ptr<IAppsFlyerPurchaseConnector> connector)
{
    Installed& installed = Get();
    std::lock_guard lock(installed.mutex);
    installed.connector =
        connector ? std::move(connector) : std::make_shared<AppsFlyerPurchaseConnectorStandIn>();
}

}  // namespace vendors
