// AppsFlyerNative: the attribution SDK and its purchase connector the SDK talks to; stand-ins by default,
// replaceable by tests and apps. Thread-safe.
#pragma once

#include <memory>

#include "vendors/appsflyer/IAppsFlyerPurchaseConnector.h"
#include "vendors/appsflyer/IAppsFlyerSdk.h"

namespace vendors
{

class AppsFlyerNative
{
public:
    static std::shared_ptr<IAppsFlyerSdk> Sdk();
    static void Install(std::shared_ptr<IAppsFlyerSdk> sdk);  // null restores a fresh stand-in
    static std::shared_ptr<IAppsFlyerPurchaseConnector> PurchaseConnector();
    static void InstallPurchaseConnector(std::shared_ptr<IAppsFlyerPurchaseConnector> connector);  // ditto
};

}  // namespace vendors
